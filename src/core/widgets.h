#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace qv {

// Tells a click (a left press, then its release inside the control) from a press that left it.
// The second press of a double click is no new click: it completes the double click.
class ClickTracker {
public:
    void press(QMouseEvent* event);
    bool release(QMouseEvent* event, const QRect& inside);
    void doubleClick(QMouseEvent* event);

private:
    bool pressed_ = false;
};

// A picture box: a persistent drawing surface of the size of its inner area,
// an optional thin sunken border around it, a back colour, a text colour and
// a font for printed text. What is drawn stays until it is cleared or given a
// new picture. Moves and clicks are reported as signals.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent, bool border = false);

    static constexpr int BorderWidth = 2;

    int border() const { return border_ ? BorderWidth : 0; }
    QSize innerSize() const;
    // Places a child at (x, y) of the inner area, with size w x h.
    void placeChild(QWidget* child, int x, int y, int w, int h) const;

    QImage& surface()
    {
        ensureSurface();
        return surface_;
    }

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    QColor foreColor() const { return fore_; }
    void setForeColor(const QColor& c) { fore_ = c; }
    QFont textFont() const { return font_; }
    void setTextFont(const QFont& f) { font_ = f; }
    void setFontPoints(double points);

    // Fills the surface with the back colour; the text position returns to (0, 0).
    void clear();
    // Makes `picture` the box's picture: cleared, then the picture at (0, 0).
    void setPicture(const QImage& picture);
    // Prints one line at the text position in the text font and colour, cut off at the edges.
    void printText(const QString& text);

    // Paints the box and its children now, not at the next turn of the event loop.
    void repaintNow();
    // The same for one rectangle of the surface.
    void repaintNow(const QRect& surfaceRect);

    // Mouse moves reach the box only where something listens to movedTo.
    void setTracksMouse(bool on);

signals:
    void clicked();
    void movedTo(const QPoint& pos);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    // Sizes the surface to the inner area; a hidden box gets no resize events, so every use asks.
    void ensureSurface();

    bool border_;
    QImage surface_;
    QColor back_{Qt::white};
    QColor fore_{Qt::black};
    QFont font_;
    QPoint textPos_{0, 0};
    ClickTracker click_;
};

// An image control: shows its picture stretched to its whole size, or nothing.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent);

    const QImage& picture() const { return picture_; }
    bool hasPicture() const { return !picture_.isNull(); }
    void setPicture(const QImage& picture);
    void clearPicture();

signals:
    void clicked();

protected:
    // A tool tip shows its text as typed, never as rich text.
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QImage picture_;
    // The picture stretched to the control, made once per picture rather than at every paint.
    QImage stretched_;
    ClickTracker click_;
};

// A push button whose face is a picture, centred on the button colour.
class PictureButton : public QPushButton {
    Q_OBJECT
public:
    PictureButton(QWidget* parent, const QImage& face, const QColor& buttonColor);

protected:
    void paintEvent(QPaintEvent*) override;
    // Enter clicks the focused button, as Space does.
    void keyPressEvent(QKeyEvent*) override;

private:
    QImage face_;
    QImage disabledFace_;
    QColor color_;
};

// A label that reports clicks and, when asked, mouse moves.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text, QWidget* parent);
    void setTracksMouse(bool on);

signals:
    void clicked();
    void movedTo(const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    ClickTracker click_;
};

// A horizontal scroll bar that takes the focus and whose keys move it the way its arrows point:
// Left, Page Up and Home towards the minimum, Right, Page Down and End towards the maximum.
class HorizontalBar : public QScrollBar {
    Q_OBJECT
public:
    explicit HorizontalBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent*) override;
};

// The menus' style: a check item shows its mark only while it is checked, and nothing else.
class MenuMarkStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace qv
