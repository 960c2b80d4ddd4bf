/*
 * Implements the controls the windows are built from, most of them painted by hand. Drawing on a
 * PictureBox goes to an off-screen image that paintEvent() later copies to the widget; clear(),
 * setPicture() and printText() schedule no paint, so the caller must follow them with update() or
 * repaintNow() when the box is on screen. The two picture boxes and the label feed their mouse
 * events to a ClickTracker of their own and emit clicked() only when its release() returns true.
 * The button, the scroll bar and the menu style instead adjust what their toolkit base classes do
 * with painting and keys.
 */
#include "core/widgets.h"

#include "core/look.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>
#include <QToolTip>

namespace qv {

void ClickTracker::press(QMouseEvent* event)
{
    // Assigned rather than only set: a right press while the left button is held clears the flag,
    // so the left release that follows is no click.
    pressed_ = event->button() == Qt::LeftButton;
    // An accepted event stops here; otherwise it would go on to the parent widget, which may track
    // clicks of its own.
    event->accept();
}

bool ClickTracker::release(QMouseEvent* event, const QRect& inside)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && inside.contains(event->position().toPoint());
    // Cleared after the test on the release of whichever button, so one press can give one click
    // at most.
    pressed_ = false;
    event->accept();
    return click;
}

void ClickTracker::doubleClick(QMouseEvent* event)
{
    // The toolkit sends press, release, double click, release. With the flag down the last release
    // returns false, so a double click gives one click and not two.
    pressed_ = false;
    event->accept();
}

PictureBox::PictureBox(QWidget* parent, bool border) : QWidget(parent), border_(border)
{
    // The toolkit no longer erases the background before a paint, so paintEvent() must cover every
    // pixel: the frame takes the outer 2 pixels, the surface the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    font_ = PointFont("Arial", 9.75);
}

QSize PictureBox::innerSize() const
{
    return size() - QSize(2 * border(), 2 * border());
}

void PictureBox::placeChild(QWidget* child, int x, int y, int w, int h) const
{
    child->setGeometry(x + border(), y + border(), w, h);
}

void PictureBox::setBackColor(const QColor& c)
{
    back_ = c;
    // A new colour also wipes the drawing and resets the text position, so set it before drawing.
    clear();
}

void PictureBox::setFontPoints(double points)
{
    font_.setPixelSize(PointsToPixels(points));
}

void PictureBox::clear()
{
    ensureSurface();
    surface_.fill(back_);
    textPos_ = {0, 0};
}

void PictureBox::setPicture(const QImage& picture)
{
    // Clearing first leaves the back colour around a smaller picture. The argument must not be
    // this box's own surface(), which would be wiped before it is drawn.
    clear();
    QPainter p(&surface_);
    p.drawImage(0, 0, picture);
}

void PictureBox::printText(const QString& text)
{
    ensureSurface();
    QPainter p(&surface_);
    p.setFont(font_);
    p.setPen(fore_);
    const QFontMetrics fm(font_);
    // drawText() takes the baseline, while textPos_ holds the top of the line. With an ascent of
    // 12 and a height of 15, the first baseline is at 12, the next line starts at 15 and its
    // baseline is at 27.
    p.drawText(textPos_.x(), textPos_.y() + fm.ascent(), text);
    textPos_ = {0, textPos_.y() + fm.height()};
}

void PictureBox::repaintNow()
{
    repaint();
}

void PictureBox::repaintNow(const QRect& surfaceRect)
{
    // From surface to widget coordinates: with the border, surface point (10, 20) lies at (12,
    // 22).
    repaint(surfaceRect.translated(border(), border()));
}

void PictureBox::setTracksMouse(bool on)
{
    setMouseTracking(on);
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    ensureSurface();
}

void PictureBox::ensureSurface()
{
    // At least 1 x 1, because a QPainter cannot open on a null image, which a zero size would
    // give.
    const QSize inner = innerSize().expandedTo(QSize(1, 1));
    if (surface_.size() == inner)
        return;
    QImage grown(inner, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before the old drawing goes to its top
    // left corner. Growing adds back colour at the right and bottom; shrinking cuts the drawing
    // for good.
    grown.fill(back_);
    if (!surface_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, surface_);
    }
    surface_ = grown;
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    ensureSurface();
    QPainter p(this);
    const int b = border();
    if (b > 0) {
        // A thin sunken frame: dark above and left, light below and right.
        const QRect r = rect();
        p.setPen(QColor(128, 128, 128));
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(QColor(255, 255, 255));
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
        p.setPen(QColor(64, 64, 64));
        p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        p.setPen(QColor(212, 208, 200));
        p.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        p.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }
    p.setClipRegion(event->region());
    p.drawImage(b, b, surface_);
}

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    click_.press(e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (click_.release(e, rect()))
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    click_.doubleClick(e);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    // Widget coordinates, border included: the surface's first pixel is reported as (2, 2) in a
    // bordered box.
    emit movedTo(e->position().toPoint());
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {}

void ImageBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    stretched_ = QImage();
    update();
}

void ImageBox::clearPicture()
{
    setPicture(QImage());
}

bool ImageBox::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        // Escaping makes "<b>" show as those characters, and the paragraph around it keeps spaces
        // and line breaks as they are.
        const QString plain = QStringLiteral("<p style='white-space:pre'>%1</p>").arg(toolTip().toHtmlEscaped());
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), plain, this);
        return true;
    }
    return QWidget::event(e);
}

void ImageBox::resizeEvent(QResizeEvent*)
{
    stretched_ = QImage();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (picture_.isNull() || width() <= 0 || height() <= 0)
        return;
    // The stretched copy is made at the first paint after a change: setPicture() and resizeEvent()
    // leave it null, and its 0 x 0 cannot match here, as empty sizes have returned above. A
    // picture that already fits is used unscaled.
    if (stretched_.size() != size())
        stretched_ = picture_.size() == size()
            ? picture_
            : picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(this);
    p.drawImage(0, 0, stretched_);
}

void ImageBox::mousePressEvent(QMouseEvent* e)
{
    click_.press(e);
}

void ImageBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (click_.release(e, rect()))
        emit clicked();
}

void ImageBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    click_.doubleClick(e);
}

namespace {

QImage GreyedFace(const QImage& face)
{
    // The cast to QRgb below relies on this format's 32-bit pixels with colours not multiplied by
    // alpha.
    QImage grey = face.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int g = qGray(line[x]);
            // Squeezes the brightness into 96 to 181: black gives 96, 128 gives 138, white gives
            // 181. Alpha is kept, so the face's transparent parts stay so.
            const int v = 96 + g / 3;
            line[x] = qRgba(v, v, v, qAlpha(line[x]));
        }
    }
    return grey;
}

}  // namespace

PictureButton::PictureButton(QWidget* parent, const QImage& face, const QColor& buttonColor)
    : QPushButton(parent), face_(face), disabledFace_(GreyedFace(face)), color_(buttonColor)
{
    setFocusPolicy(Qt::StrongFocus);
    // In a dialog, Enter typed in a text field would otherwise click an auto-default button.
    setAutoDefault(false);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, color_);
    const bool down = isDown();
    // Raised bevel, pressed in while held down.
    const QColor light = down ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor dark = down ? QColor(255, 255, 255) : QColor(64, 64, 64);
    p.setPen(light);
    // The light lines stop one pixel short, leaving the top right and bottom left corners to the
    // dark ones.
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
    p.setPen(dark);
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    const QImage& face = isEnabled() ? face_ : disabledFace_;
    QPoint at((width() - face.width()) / 2, (height() - face.height()) / 2);
    if (down)
        at += QPoint(1, 1);
    p.drawImage(at, face);
    if (hasFocus()) {
        QPen pen(QColor(255, 255, 255));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        // drawRect() reaches one pixel beyond the rectangle's width and height, hence -4 against
        // 3. On a button 100 wide the outline runs from 3 to 96, three pixels from either edge.
        p.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

void PictureButton::keyPressEvent(QKeyEvent* e)
{
    // Needed because auto-default is off: QPushButton would then leave Return and the keypad's
    // Enter unhandled.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        e->accept();
        return;
    }
    QPushButton::keyPressEvent(e);
}

HorizontalBar::HorizontalBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void HorizontalBar::keyPressEvent(QKeyEvent* e)
{
    // The toolkit's bar inverts its keys (Right lowers the value); these follow the arrows.
    static constexpr struct {
        int key;
        SliderAction action;
    } moves[] = {
        {Qt::Key_Left, SliderSingleStepSub}, {Qt::Key_Right, SliderSingleStepAdd},
        {Qt::Key_PageUp, SliderPageStepSub}, {Qt::Key_PageDown, SliderPageStepAdd},
        {Qt::Key_Home, SliderToMinimum},     {Qt::Key_End, SliderToMaximum},
    };
    for (const auto& move : moves) {
        if (e->key() == move.key) {
            triggerAction(move.action);
            e->accept();
            return;
        }
    }
    // Other keys, Up and Down among them, keep the toolkit's handling.
    QScrollBar::keyPressEvent(e);
}

void MenuMarkStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == CE_MenuItem) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            item && item->checkType != QStyleOptionMenuItem::NotCheckable && !item->checked) {
            // The column for the marks stays, so the captions of a menu stay in line.
            QStyleOptionMenuItem unmarked(*item);
            // The option is const and belongs to the caller, so a copy is changed. Its
            // menuHasCheckableItems is left alone, which lets the base style still reserve the
            // column.
            unmarked.checkType = QStyleOptionMenuItem::NotCheckable;
            QProxyStyle::drawControl(element, &unmarked, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// A pattern name or a number shows as typed, never as rich text.
ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

void ClickLabel::setTracksMouse(bool on)
{
    setMouseTracking(on);
}

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    click_.press(e);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    if (click_.release(e, rect()))
        emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    click_.doubleClick(e);
}

void ClickLabel::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    emit movedTo(e->position().toPoint());
}

}  // namespace qv
