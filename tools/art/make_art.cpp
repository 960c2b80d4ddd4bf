// Draws every picture of the program and writes it as PNG into the folder
// given on the command line. Checks its own geometry before writing anything.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {
namespace {

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kDarkBlue = qRgb(0, 0, 128);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kFaceRed = qRgb(216, 0, 0);
constexpr QRgb kNumberBlue = qRgb(0, 0, 192);
constexpr QRgb kMarkRed = qRgb(232, 0, 0);
constexpr QRgb kLetterRed = qRgb(214, 0, 0);
constexpr QRgb kOutline = qRgb(72, 0, 0);
constexpr QRgb kCardYellow = qRgb(255, 255, 156);
constexpr QRgb kRowLine = qRgb(128, 128, 128);
constexpr QRgb kPatternRed = qRgb(230, 16, 16);

// Board balls: the left edge of place p (1..15) and the top of row r (1..5)
// of the board positions; a ball fills the 45 x 45 square at (X - 2, Y + 1).
constexpr std::array<int, 15> kBoardX = {52, 102, 151, 201, 250, 300, 349, 399,
                                         448, 497, 547, 596, 646, 695, 745};
constexpr std::array<int, 5> kBoardY = {5, 55, 106, 156, 206};
constexpr int kBallSquare = 45;
constexpr int kLetterColumnWidth = 45;

// The cells of a card, each by the first pixel inside its rules: a header cell
// above each column and the five squares of the column below it.
struct CardLayout {
    std::array<int, 5> x;  // the columns
    std::array<int, 5> w;
    int headerY;
    int headerH;
    std::array<int, 5> y;  // the rows of squares
    std::array<int, 5> h;

    QRect header(int column) const { return QRect(x[column], headerY, w[column], headerH); }
    QRect square(int row, int column) const { return QRect(x[column], y[row], w[column], h[row]); }
    // The black behind the header cells, behind the squares, or behind both,
    // reaching `frame` pixels beyond them.
    QRect headerGround(int frame) const { return spanned(headerY, headerY + headerH, frame); }
    QRect squaresGround(int frame) const { return spanned(y[0], y[4] + h[4], frame); }
    QRect ground(int frame) const { return headerGround(frame).united(squaresGround(frame)); }

private:
    QRect spanned(int top, int bottom, int frame) const
    {
        return QRect(QPoint(x[0] - frame, top - frame), QPoint(x[4] + w[4] + frame - 1, bottom + frame - 1));
    }
};

constexpr CardLayout kPrintCard = {
    {31, 97, 162, 228, 294}, {60, 59, 60, 60, 60}, 23, 65, {95, 165, 236, 306, 377}, {64, 65, 64, 65, 65}};
// The squares are white or red between black lines; the designer copies each
// from a 27-px block one pixel left of the square.
constexpr CardLayout kDesignerCard = {
    {13, 41, 69, 97, 125}, {26, 26, 25, 25, 25}, 13, 25, {41, 71, 101, 131, 161}, {27, 27, 27, 27, 28}};
// A 5 x 5 grid of 10-pixel squares with 1-pixel rules, under a header row.
constexpr CardLayout kPatternCard = {
    {4, 15, 26, 37, 48}, {10, 10, 10, 10, 10}, 3, 10, {17, 28, 39, 50, 61}, {10, 10, 10, 10, 10}};

// The marked squares of the 24 stock patterns, row by row from the top, by
// column letter; with the number of squares each marks.
struct StockPattern {
    std::array<std::string_view, 5> rows;
    int marked;
};
constexpr std::array<StockPattern, 24> kStockPatterns = {{
    {{"I N G", "B I N G O", "B I N G O", "B I N G O", "I N G"}, 21},
    {{"B O", "", "", "", "B O"}, 4},
    {{"", "I G", "", "I G", ""}, 4},
    {{"O", "G", "N", "I", "B"}, 5},
    {{"B O", "G", "N", "I", "B O"}, 7},
    {{"", "B I N G O", "", "", ""}, 5},
    {{"", "", "", "B I", "B I"}, 4},
    {{"B I", "B I", "", "B I", "B I"}, 8},
    {{"", "", "", "B I N", "B I N"}, 6},
    {{"B I N G O", "N", "N", "N", "N"}, 9},
    {{"N", "N", "N", "N", "B I N G O"}, 9},
    {{"B", "B", "B", "B", "B I N G O"}, 9},
    {{"O", "O", "O", "O", "B I N G O"}, 9},
    {{"B N O", "N", "N", "N", "B N O"}, 9},
    {{"N", "", "B O", "", "N"}, 4},
    {{"", "N", "I G", "N", ""}, 4},
    {{"B O", "I G", "N", "I G", "B O"}, 9},
    {{"O", "G", "N", "B I", "B I"}, 7},
    {{"N", "N", "B I N G O", "N", "N"}, 9},
    {{"B I O", "B I", "", "", "B O"}, 7},
    {{"", "I N G", "I N G", "I N G", ""}, 9},
    {{"B I N G O", "B O", "B O", "B O", "B I N G O"}, 16},
    {{"", "", "B I", "B I N", "B I N"}, 8},
    {{"B I N G O", "B I N G O", "B I N G O", "B I N G O", "B I N G O"}, 25},
}};

constexpr std::string_view kLetters = "BINGO";

using Marks = std::array<std::array<bool, 5>, 5>;  // [row][column]

Marks marksOf(const StockPattern& pattern)
{
    Marks marks{};
    for (int row = 0; row < 5; ++row) {
        for (char c : pattern.rows[row]) {
            const auto column = kLetters.find(c);
            if (column != std::string_view::npos)
                marks[row][column] = true;
        }
    }
    return marks;
}

QFont font(const char* family, bool bold, bool italic = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(200);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath textPath(const QString& text, const QFont& f)
{
    QPainterPath path;
    path.addText(0, 0, f, text);
    return path;
}

// The path scaled by (sx, sy) with the centre of its outline on the centre of box.
QPainterPath placed(const QPainterPath& path, double sx, double sy, const QRectF& box)
{
    const QRectF bounds = path.boundingRect();
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(sx, sy);
    t.translate(-bounds.center().x(), -bounds.center().y());
    return t.map(path);
}

// The largest scale at which every path fits w x h when stretched by aspect vertically.
double commonScale(const std::vector<QPainterPath>& paths, double w, double h, double aspect = 1.0)
{
    double scale = 1e9;
    for (const QPainterPath& p : paths) {
        const QRectF b = p.boundingRect();
        scale = std::min({scale, w / b.width(), h / (b.height() * aspect)});
    }
    return scale;
}

QPainterPath fitted(const QString& text, const QFont& f, const QRectF& box)
{
    const QPainterPath path = textPath(text, f);
    const double s = commonScale({path}, box.width(), box.height());
    return placed(path, s, s, box);
}

// The five column letters, and the numbers 1 to 75, as paths in font f.
std::vector<QPainterPath> letterPaths(const QFont& f)
{
    std::vector<QPainterPath> paths;
    for (char c : kLetters)
        paths.push_back(textPath(QString(QChar::fromLatin1(c)), f));
    return paths;
}

std::vector<QPainterPath> numberPaths(const QFont& f)
{
    std::vector<QPainterPath> paths;
    for (int n = 1; n <= 75; ++n)
        paths.push_back(textPath(QString::number(n), f));
    return paths;
}

using Stops = std::initializer_list<std::pair<double, QColor>>;

// The gradient g with its colours set at the given points.
template <typename Gradient>
Gradient withStops(Gradient g, Stops stops)
{
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    return g;
}

// A w x h picture on `ground`, drawn by `draw` with antialiasing.
template <typename Draw>
QImage painted(int w, int h, QRgb ground, Draw draw)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(ground);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return img;
}

// The path over its shadow, which lies `offset` pixels down and to the right.
void drawShadowed(QPainter& p, const QPainterPath& path, double offset, const QColor& shadow, const QBrush& fill,
                  const QPen& outline = QPen(Qt::NoPen))
{
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPath(path.translated(offset, offset));
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPath(path);
}

// Pixels of a w x h cell that a figure covers, each decided at half coverage,
// so a masked sprite has hard edges that mask and image agree on.
class Coverage {
public:
    Coverage(int w, int h) : w_(w), h_(h), on_(static_cast<size_t>(w * h), false) {}

    static Coverage of(const QPainterPath& path, int w, int h)
    {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(path, Qt::white);
        }
        Coverage c(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                c.set(x, y, qAlpha(img.pixel(x, y)) >= 128);
        return c;
    }

    int width() const { return w_; }
    int height() const { return h_; }
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && on_[static_cast<size_t>(y * w_ + x)];
    }
    void set(int x, int y, bool v) { on_[static_cast<size_t>(y * w_ + x)] = v; }

private:
    int w_;
    int h_;
    std::vector<bool> on_;
};

// A masked sprite of w x h: the image, then its mask to the right of it;
// `pixel(x, y)` gives the two colours of each pixel, the image's first.
template <typename Pixel>
QImage maskedSprite(int w, int h, Pixel pixel)
{
    QImage out(2 * w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto [image, mask] = pixel(x, y);
            out.setPixel(x, y, image);
            out.setPixel(w + x, y, mask);
        }
    }
    return out;
}

// A masked sprite of a one-colour figure: the figure on black, then the
// figure in the mask colour on white.
QImage oneColourSprite(const Coverage& c, QRgb figure, QRgb maskFigure)
{
    return maskedSprite(c.width(), c.height(), [&](int x, int y) {
        return c.at(x, y) ? std::pair(figure, maskFigure) : std::pair(kBlack, kWhite);
    });
}

QImage numbersStrip()
{
    constexpr int cell = 35;
    const std::vector<QPainterPath> paths = numberPaths(font("Liberation Sans", true));
    constexpr double stretch = 1.12;
    const double s = commonScale(paths, cell - 2, cell - 2, stretch);

    QImage strip(2 * cell, 75 * cell, QImage::Format_RGB32);
    QPainter p(&strip);
    for (int n = 1; n <= 75; ++n) {
        const QPainterPath digits = placed(paths[n - 1], s, s * stretch, QRectF(0, 0, cell, cell));
        const QImage sprite = oneColourSprite(Coverage::of(digits, cell, cell), kNumberBlue, kNumberBlue);
        p.drawImage(0, (n - 1) * cell, sprite);
    }
    return strip;
}

QImage letterBalls()
{
    constexpr int w = 40;
    constexpr int h = 57;
    // Shown squeezed to 33 x 33, so each letter is drawn tall to come out upright.
    constexpr double stretch = (33.0 / w) / (33.0 / h);
    const std::vector<QPainterPath> paths = letterPaths(font("Liberation Serif", true));
    const double s = commonScale(paths, w - 6, h - 6, stretch);
    return painted(5 * w, h, kWhite, [&](QPainter& p) {
        p.setPen(QPen(QColor(kOutline), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(kLetterRed));
        for (int k = 0; k < 5; ++k)
            p.drawPath(placed(paths[k], s, s * stretch, QRectF(k * w, 0, w, h)));
    });
}

QImage boardMark()
{
    constexpr int cell = kBallSquare;
    QPainterPath strokes;
    strokes.moveTo(4, 4);
    strokes.lineTo(cell - 4, cell - 4);
    strokes.moveTo(cell - 4, 4);
    strokes.lineTo(4, cell - 4);
    QPainterPathStroker stroker;
    stroker.setWidth(8);
    stroker.setCapStyle(Qt::SquareCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    const QPainterPath x = stroker.createStroke(strokes).simplified();
    return oneColourSprite(Coverage::of(x, cell, cell), kMarkRed, kMarkRed);
}

// The blank ball of the pan: a shaded white ball, its mask a black disc.
QImage blankBall()
{
    constexpr int w = 97;
    constexpr int h = 100;
    constexpr double rx = w / 2.0;
    constexpr double ry = h / 2.0;
    auto inside = [&](int x, int y) {
        const double nx = (x + 0.5 - rx) / rx;
        const double ny = (y + 0.5 - ry) / ry;
        return nx * nx + ny * ny <= 1.0;
    };
    return maskedSprite(w, h, [&](int x, int y) {
        if (!inside(x, y))
            return std::pair(kBlack, kWhite);
        const double nx = (x + 0.5 - rx) / rx;
        const double ny = (y + 0.5 - ry) / ry;
        const double r = std::sqrt(nx * nx + ny * ny);
        // Light from the upper left: the rim darkens most at the lower right.
        const double away = std::clamp((nx + ny) / std::sqrt(2.0) * 0.5 + 0.5, 0.0, 1.0);
        const double rim = std::clamp((r - 0.80) / 0.20, 0.0, 1.0);
        int level = static_cast<int>(std::lround(255 - rim * rim * (30 + 70 * away)));
        const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
        if (edge)
            level = std::min(level, 150);
        return std::pair(qRgb(level, level, std::min(255, level + 8)), kBlack);
    });
}

QImage blankBoard()
{
    constexpr int w = 790;
    constexpr int h = 253;
    return painted(w, h, kBlack, [](QPainter& p) {
        p.fillRect(0, 0, kLetterColumnWidth, h, QColor(kWhite));
        const std::vector<QPainterPath> letters = letterPaths(font("Liberation Serif", true));
        const double ls = commonScale(letters, kLetterColumnWidth - 8, 38);
        for (int r = 0; r < 5; ++r) {
            const QRectF box(0, kBoardY[r] + 1, kLetterColumnWidth, kBallSquare);
            p.setPen(QPen(QColor(kOutline), 1.5));
            p.setBrush(QColor(kLetterRed));
            p.drawPath(placed(letters[r], ls, ls, box));
        }

        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(kRowLine));
        for (int r = 0; r + 1 < 5; ++r) {
            const int y = (kBoardY[r] + kBallSquare + 1 + kBoardY[r + 1] + 1) / 2;
            p.drawLine(0, y, w - 1, y);
        }
        p.setRenderHint(QPainter::Antialiasing);

        const std::vector<QPainterPath> numbers = numberPaths(font("Liberation Sans", true));
        const double ns = commonScale(numbers, 31, 24);
        for (int r = 0; r < 5; ++r) {
            for (int place = 0; place < 15; ++place) {
                const QRectF square(kBoardX[place] - 2, kBoardY[r] + 1, kBallSquare, kBallSquare);
                const QPointF c = square.center();
                p.setPen(Qt::NoPen);
                p.setBrush(withStops(QRadialGradient(c, 21.5, c + QPointF(-7, -8)),
                                     {{0.0, Qt::white}, {0.55, Qt::white}, {0.92, QColor(214, 214, 222)},
                                      {1.0, QColor(170, 170, 182)}}));
                p.drawEllipse(c, 21.5, 21.5);
                p.setBrush(QColor(kNumberBlue));
                p.drawPath(placed(numbers[r * 15 + place], ns, ns, square));
            }
        }
    });
}

// The ground and cells of a card without antialiasing: the black `ground`, each
// header cell in `header`, each square white or, where marked, red.
void fillCard(QPainter& p, const CardLayout& card, std::initializer_list<QRect> ground, QRgb header,
              const Marks& marks)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& r : ground)
        p.fillRect(r, QColor(kBlack));
    for (int c = 0; c < 5; ++c) {
        p.fillRect(card.header(c), QColor(header));
        for (int r = 0; r < 5; ++r)
            p.fillRect(card.square(r, c), QColor(marks[r][c] ? kPatternRed : kWhite));
    }
}

// The column letters in black, each centred in its header cell at the one size at
// which every letter fits w x h; with `freeF`, an F that size in the centre square.
void drawLetters(QPainter& p, const CardLayout& card, double w, double h, bool freeF)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlack));
    const QFont f = font("Liberation Sans", true);
    const std::vector<QPainterPath> letters = letterPaths(f);
    const double s = commonScale(letters, w, h);
    for (int c = 0; c < 5; ++c)
        p.drawPath(placed(letters[c], s, s, card.header(c)));
    if (freeF)
        p.drawPath(placed(textPath(QStringLiteral("F"), f), s, s, card.square(2, 2)));
}

QImage printCard()
{
    return painted(375, 469, kCardYellow, [](QPainter& p) {
        p.setPen(QPen(QColor(214, 196, 90), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 3, 369, 463), 10, 10);
        fillCard(p, kPrintCard, {kPrintCard.ground(6)}, kCardYellow, Marks{});
        drawLetters(p, kPrintCard, 46, 46, false);
        p.drawPath(fitted(QStringLiteral("F"), font("Liberation Sans", true),
                          QRectF(kPrintCard.square(2, 2)).adjusted(8, 8, -8, -8)));
    });
}

QImage patternCard(const Marks& marks)
{
    return painted(62, 74, kCardYellow, [&](QPainter& p) {
        fillCard(p, kPatternCard, {kPatternCard.headerGround(1), kPatternCard.squaresGround(1)}, kWhite, marks);
        drawLetters(p, kPatternCard, 8, 8, !marks[2][2]);
    });
}

// The designer's card, blank or with every square marked. Everything but the
// squares' fills is the same in both, so copying a block from the marked card
// onto the blank one marks exactly that square.
QImage designerCard(bool marked)
{
    Marks marks;
    for (auto& row : marks)
        row.fill(marked);
    return painted(160, 200, kCardYellow, [&](QPainter& p) {
        fillCard(p, kDesignerCard, {kDesignerCard.ground(3)}, kWhite, marks);
        drawLetters(p, kDesignerCard, 19, 17, !marked);
    });
}

// A picture face: a word in one colour, centred, with a soft drop shadow.
QImage face(int w, int h, const QString& text, QRgb fg, QRgb bg, const QFont& f, double padX, double padY,
            double shadow = 1.2)
{
    return painted(w, h, bg, [&](QPainter& p) {
        drawShadowed(p, fitted(text, f, QRectF(padX, padY, w - 2 * padX, h - 2 * padY)), shadow, QColor(0, 0, 0, 150),
                     QColor(fg));
    });
}

// The program's name on dark blue, set a little wide as a sign-writer would letter
// it, as large as fits `box` and centred there, over a shadow; `fill` runs from the
// top of the letters to their foot.
QImage programName(int w, int h, const QRectF& box, double shadow, Stops fill, const QPen& outline)
{
    return painted(w, h, kDarkBlue, [&](QPainter& p) {
        constexpr double widen = 1.18;
        const QPainterPath word = textPath(QStringLiteral("Quorvane"), font("Liberation Serif", true, true));
        const double s = commonScale({word}, box.width() / widen, box.height());
        const QPainterPath path = placed(word, s * widen, s, box);
        const QRectF b = path.boundingRect();
        drawShadowed(p, path, shadow, QColor(0, 0, 40, 200),
                     withStops(QLinearGradient(b.topLeft(), b.bottomLeft()), fill), outline);
    });
}

// A C in a ring on dark blue, both in `colour` and centred on the picture: the ring
// `radius` round and `pen` wide, the C as large as fits a square `side` wide.
QImage circledC(int w, int h, QRgb colour, double pen, double radius, double side)
{
    return painted(w, h, kDarkBlue, [&](QPainter& p) {
        const QPointF centre(w / 2.0, h / 2.0);
        p.setPen(QPen(QColor(colour), pen));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, radius, radius);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(colour));
        p.drawPath(fitted(QStringLiteral("C"), font("Liberation Sans", true),
                          QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side)));
    });
}

// A farm under a summer sky in a small gilt frame.
QImage aboutFarm()
{
    return painted(57, 49, kDarkBlue, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        auto rect = [&](const QBrush& fill, const QRectF& r) {
            p.setBrush(fill);
            p.drawRect(r);
        };
        auto ellipse = [&](const QColor& fill, const QPointF& centre, double rx, double ry) {
            p.setBrush(fill);
            p.drawEllipse(centre, rx, ry);
        };
        auto polygon = [&](const QColor& fill, std::initializer_list<QPointF> corners) {
            QPainterPath path;
            path.moveTo(*corners.begin());
            for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner)
                path.lineTo(*corner);
            path.closeSubpath();
            p.setBrush(fill);
            p.drawPath(path);
        };

        const QRectF outer(0, 0, 57, 49);
        rect(withStops(QLinearGradient(outer.topLeft(), outer.bottomRight()),
                       {{0.0, QColor(255, 236, 150)}, {0.5, QColor(214, 160, 40)}, {1.0, QColor(130, 80, 10)}}),
             outer);
        const QRectF view(4, 4, 49, 41);
        rect(QColor(90, 50, 0), view.adjusted(-1, -1, 1, 1));

        p.save();
        p.setClipRect(view);
        rect(withStops(QLinearGradient(view.topLeft(), QPointF(view.left(), 30)),
                       {{0.0, QColor(70, 140, 235)}, {1.0, QColor(190, 222, 255)}}),
             view);
        ellipse(QColor(255, 220, 40), {45, 11}, 4, 4);
        ellipse(QColor(kWhite), {13, 11}, 5, 2.6);
        ellipse(QColor(kWhite), {18, 9.5}, 4, 2.6);
        ellipse(QColor(kWhite), {22, 11.5}, 4, 2);

        ellipse(QColor(120, 180, 80), {14, 36}, 26, 10);
        ellipse(QColor(96, 164, 64), {46, 37}, 22, 9);
        rect(QColor(70, 140, 50), QRectF(0, 38, 57, 11));

        rect(QColor(110, 70, 30), QRectF(42, 28, 2.4, 9));
        rect(QColor(110, 70, 30), QRectF(8, 30, 2, 7));
        ellipse(QColor(34, 110, 40), {43.2, 25}, 6, 7);
        ellipse(QColor(48, 132, 48), {9, 27.5}, 4, 5);

        rect(QColor(150, 40, 30), QRectF(30, 19, 2.5, 6));
        rect(QColor(250, 240, 214), QRectF(17, 27, 18, 12));
        polygon(QColor(200, 40, 30), {{15, 27.5}, {26, 18}, {37, 27.5}});
        rect(QColor(120, 70, 30), QRectF(24, 31, 4, 8));
        rect(QColor(90, 150, 220), QRectF(19, 29.5, 3.5, 3.5));
        rect(QColor(90, 150, 220), QRectF(30, 29.5, 3.5, 3.5));
        polygon(QColor(214, 190, 130), {{24, 39}, {28, 39}, {34, 49}, {24, 49}});
        p.restore();
    });
}

// The window icon: a red bingo ball, painted in the sixteen basic colours only.
QImage windowIcon()
{
    static constexpr std::array<QRgb, 16> palette = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),     qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0),   qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),     qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0),   qRgb(255, 255, 255)};
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(withStops(QRadialGradient(QPointF(16, 16), 15.5, QPointF(11, 10)),
                             {{0.0, QColor(255, 60, 60)}, {0.7, QColor(255, 0, 0)}, {1.0, QColor(128, 0, 0)}}));
        p.drawEllipse(QPointF(16, 16), 15.5, 15.5);
        p.setBrush(QColor(kWhite));
        p.drawEllipse(QPointF(16, 16.5), 9.5, 9.5);
        p.setBrush(QColor(0, 0, 255));
        p.drawPath(fitted(QStringLiteral("B"), font("Liberation Sans", true), QRectF(10, 10.5, 12, 12)));
        p.setBrush(QColor(kWhite));
        p.drawEllipse(QPointF(8.5, 7.5), 2.2, 1.6);
    }
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (qAlpha(c) < 128) {
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            auto distance = [c](QRgb q) {
                const int dr = qRed(c) - qRed(q);
                const int dg = qGreen(c) - qGreen(q);
                const int db = qBlue(c) - qBlue(q);
                return dr * dr + dg * dg + db * db;
            };
            img.setPixel(x, y, *std::min_element(palette.begin(), palette.end(),
                                                 [&](QRgb a, QRgb b) { return distance(a) < distance(b); }));
        }
    }
    return img;
}

bool sameColour(QRgb a, QRgb b)
{
    return (a & RGB_MASK) == (b & RGB_MASK);
}

bool nearWhite(QRgb c)
{
    return qRed(c) >= 240 && qGreen(c) >= 240 && qBlue(c) >= 240;
}

// Whether any pixel of img within r is one that `pick` picks.
template <typename Pick>
bool anyPixel(const QImage& img, const QRect& r, Pick pick)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pick(img.pixel(x, y)))
                return true;
    return false;
}

// Geometry checks of the pictures other code relies on, as a list of faults.
class SelfTest {
public:
    void expect(bool ok, const QString& what)
    {
        if (!ok)
            faults_ << what;
    }
    const QStringList& faults() const { return faults_; }

    // Each pixel either leaves the background alone (black image, white mask)
    // or, after mask AND background then OR image, is the image whatever lies beneath.
    void sprite(const QString& name, const QImage& img, int cellW, int cellH, int cells = 1)
    {
        int figure = 0;
        for (int cell = 0; cell < cells; ++cell) {
            for (int y = 0; y < cellH; ++y) {
                for (int x = 0; x < cellW; ++x) {
                    const QRgb image = img.pixel(x, cell * cellH + y) & RGB_MASK;
                    const QRgb mask = img.pixel(cellW + x, cell * cellH + y) & RGB_MASK;
                    if (mask == RGB_MASK) {
                        expect(image == 0, QStringLiteral("%1: image not black under a white mask at %2,%3")
                                               .arg(name).arg(x).arg(cell * cellH + y));
                    } else {
                        ++figure;
                        expect((mask & ~image) == 0, QStringLiteral("%1: mask and image disagree at %2,%3")
                                                         .arg(name).arg(x).arg(cell * cellH + y));
                    }
                }
            }
        }
        expect(figure > 0, name + QStringLiteral(": no figure"));
    }

    void board(const QImage& board, const QImage& mark)
    {
        auto dark = [](QRgb c) { return qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16; };
        for (int r = 0; r < 5; ++r) {
            for (int place = 0; place < 15; ++place) {
                const int sx = kBoardX[place] - 2;
                const int sy = kBoardY[r] + 1;
                const QString at = QStringLiteral("board: ball %1").arg(r * 15 + place + 1);
                expect(qGray(board.pixel(sx + 22, sy + 5)) > 200, at + QStringLiteral(" not white at its top"));
                expect(qGray(board.pixel(sx + 5, sy + 22)) > 180, at + QStringLiteral(" not white at its left"));
                expect(dark(board.pixel(sx - 1, sy + 22)) && dark(board.pixel(sx + kBallSquare, sy + 22)) &&
                           dark(board.pixel(sx + 22, sy - 1)) && dark(board.pixel(sx + 22, sy + kBallSquare)),
                       at + QStringLiteral(" spills out of its square"));
            }
        }
        // The mark crosses the ball: its strokes meet at the square's centre.
        expect(sameColour(mark.pixel(22, 22), kMarkRed), QStringLiteral("mark: no cross at the centre"));
    }

    void pan(const QImage& pan)
    {
        // The ball's mask is black wherever the ball lies.
        auto allInside = [&](const QRect& r) {
            return !anyPixel(pan, r.translated(97, 0), [](QRgb c) { return (c & RGB_MASK) != 0; });
        };
        expect(allInside(QRect(8, 35, 33, 33)), QStringLiteral("pan: the letter falls outside the ball"));
        expect(allInside(QRect(45, 35, 35, 35)), QStringLiteral("pan: the number falls outside the ball"));
        expect(sameColour(pan.pixel(62, 52), kWhite), QStringLiteral("pan: the ball is not white under the number"));
    }

    void printCard(const QImage& card)
    {
        auto black = [&](int x, int y) { return sameColour(card.pixel(x, y), kBlack); };
        auto white = [&](const QPoint& at) { return nearWhite(card.pixel(at)); };
        auto ruled = [&](const QRect& cell, const QString& at) {
            expect(black(cell.left() - 1, cell.top()) && black(cell.left(), cell.top() - 1) &&
                       black(cell.right() + 1, cell.bottom()) && black(cell.right(), cell.bottom() + 1),
                   at + QStringLiteral(" not ruled"));
        };
        for (int c = 0; c < 5; ++c) {
            expect(kPrintCard.w[c] >= 58 && kPrintCard.w[c] <= 61 && kPrintCard.h[c] >= 63 && kPrintCard.h[c] <= 65,
                   QStringLiteral("card: cell size out of range"));
            for (int r = 0; r < 5; ++r) {
                const QRect cell = kPrintCard.square(r, c);
                const QString at = QStringLiteral("card: cell %1,%2").arg(c + 1).arg(r + 1);
                expect(white(cell.topLeft()) && white(cell.topRight()) && white(cell.bottomLeft()) &&
                           white(cell.bottomRight()),
                       at + QStringLiteral(" not white in its corners"));
                ruled(cell, at);
            }
            const QRect header = kPrintCard.header(c);
            const QString at = QStringLiteral("card: header %1").arg(c + 1);
            expect(sameColour(card.pixel(header.topLeft()), kCardYellow) &&
                       sameColour(card.pixel(header.bottomRight()), kCardYellow),
                   at + QStringLiteral(" not yellow in its corners"));
            ruled(header, at);
        }
        auto ink = [](QRgb c) { return qGray(c) < 64; };
        expect(anyPixel(card, kPrintCard.square(2, 2).adjusted(2, 2, -2, -2), ink),
               QStringLiteral("card: no F in the centre"));
        expect(!anyPixel(card, kPrintCard.square(1, 1).adjusted(1, 1, -1, -1), ink),
               QStringLiteral("card: ink in an empty cell"));
    }

    void pattern(int k, const QImage& img)
    {
        const Marks marks = marksOf(kStockPatterns[k - 1]);
        int red = 0;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const QRgb centre = img.pixel(4 + c * 11 + 1, 17 + r * 11 + 1);
                const bool isRed = qRed(centre) > 200 && qGreen(centre) < 64;
                red += isRed ? 1 : 0;
                expect(isRed == marks[r][c], QStringLiteral("pattern %1: square %2,%3").arg(k).arg(r + 1).arg(c + 1));
            }
        }
        expect(red == kStockPatterns[k - 1].marked, QStringLiteral("pattern %1: %2 marked squares").arg(k).arg(red));
    }

    // Copying one square's block from the marked card onto the blank one, the
    // way the designer marks it, turns that square's whole fill red and
    // changes nothing else; with every square copied, the cards are the same.
    // The blocks and fills are the designer's, not this file's drawing constants.
    void designer(const QImage& blank, const QImage& marked)
    {
        static constexpr std::array<int, 5> blockX = {12, 40, 68, 96, 124};
        static constexpr std::array<int, 5> blockY = {41, 71, 101, 131, 161};
        static constexpr std::array<int, 5> blockH = {27, 27, 27, 27, 28};
        static constexpr int blockW = 27;
        static constexpr std::array<std::pair<int, int>, 5> fillColumns = {
            {{13, 38}, {41, 66}, {69, 93}, {97, 121}, {125, 149}}};
        static constexpr std::array<std::pair<int, int>, 5> fillRows = {
            {{41, 67}, {71, 97}, {101, 127}, {131, 157}, {161, 188}}};
        const QSize size(160, 200);
        expect(blank.size() == size && marked.size() == size, QStringLiteral("designer: cards not 160 x 200"));
        if (blank.size() != size || marked.size() != size)
            return;
        QImage all = blank;
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const QString at = QStringLiteral("designer: square %1,%2").arg(r + 1).arg(c + 1);
                const QRect fill(QPoint(fillColumns[c].first, fillRows[r].first),
                                 QPoint(fillColumns[c].second, fillRows[r].second));
                const QRect block(blockX[c], blockY[r], blockW, blockH[r]);
                QImage one = blank;
                for (int y = block.top(); y <= block.bottom(); ++y) {
                    for (int x = block.left(); x <= block.right(); ++x) {
                        one.setPixel(x, y, marked.pixel(x, y));
                        all.setPixel(x, y, marked.pixel(x, y));
                    }
                }
                bool redFill = true;
                bool whiteFill = true;
                bool changedOutside = false;
                for (int y = 0; y < size.height(); ++y) {
                    for (int x = 0; x < size.width(); ++x) {
                        if (fill.contains(x, y)) {
                            redFill = redFill && sameColour(one.pixel(x, y), kPatternRed);
                            whiteFill = whiteFill && nearWhite(blank.pixel(x, y));
                        } else if (!sameColour(one.pixel(x, y), blank.pixel(x, y))) {
                            changedOutside = true;
                        }
                    }
                }
                expect(redFill, at + QStringLiteral(": its block does not carry its whole red fill"));
                expect(!changedOutside, at + QStringLiteral(": its block reaches beyond its fill"));
                const bool centre = r == 2 && c == 2;
                expect(whiteFill != centre, at + (centre ? QStringLiteral(": no F") : QStringLiteral(": not white")));
                if (centre)
                    expect(nearWhite(blank.pixel(fill.left(), fill.top())) &&
                               nearWhite(blank.pixel(fill.right(), fill.bottom())),
                           at + QStringLiteral(": not white in its corners"));
            }
        }
        expect(all == marked, QStringLiteral("designer: the cards differ outside the blocks"));
        expect(sameColour(blank.pixel(blockX[0], blockY[0]), kBlack) &&
                   sameColour(blank.pixel(blockX[4] + blockW - 1, blockY[4] + blockH[4] - 1), kBlack),
               QStringLiteral("designer: the outer squares not ruled"));
    }

private:
    QStringList faults_;
};

QString patternName(int k)
{
    return QStringLiteral("pattern%1").arg(k, 2, 10, QLatin1Char('0'));
}

int run(const QString& folder)
{
    const QFont sans = font("Liberation Sans", true);
    std::vector<std::pair<QString, QImage>> pictures = {
        {QStringLiteral("numbers"), numbersStrip()},
        {QStringLiteral("bingo"), letterBalls()},
        {QStringLiteral("mark"), boardMark()},
        {QStringLiteral("pan"), blankBall()},
        {QStringLiteral("board"), blankBoard()},
        {QStringLiteral("printcard"), printCard()},
        {QStringLiteral("designer_blank"), designerCard(false)},
        {QStringLiteral("designer_full"), designerCard(true)},
        {QStringLiteral("face_start"), face(90, 43, QStringLiteral("Start"), kYellow, kDarkBlue, sans, 10, 10)},
        {QStringLiteral("face_stop"), face(110, 47, QStringLiteral("Stop"), kWhite, kFaceRed, sans, 18, 10)},
        {QStringLiteral("face_ok"), face(67, 39, QStringLiteral("OK"), kWhite, kDarkBlue, sans, 14, 9)},
        {QStringLiteral("face_cancel"), face(87, 43, QStringLiteral("Cancel"), kWhite, kDarkBlue, sans, 7, 11)},
        {QStringLiteral("face_clear"), face(86, 26, QStringLiteral("Clear"), kFaceRed, kWhite, sans, 8, 4)},
        {QStringLiteral("face_print"), face(90, 43, QStringLiteral("Print"), kWhite, kDarkBlue, sans, 10, 10)},
        {QStringLiteral("face_reset"), face(90, 43, QStringLiteral("Reset"), kYellow, kDarkBlue, sans, 10, 10)},
        {QStringLiteral("speed"), face(83, 26, QStringLiteral("Speed"), kYellow, kDarkBlue, sans, 8, 4)},
        {QStringLiteral("letter_f"), face(25, 33, QStringLiteral("F"), kYellow, kDarkBlue, sans, 5, 7)},
        {QStringLiteral("letter_s"), face(25, 33, QStringLiteral("S"), kYellow, kDarkBlue, sans, 5, 7)},
        {QStringLiteral("lastcall"),
         face(192, 36, QStringLiteral("Last Number Called"), kYellow, kDarkBlue, sans, 6, 9)},
        {QStringLiteral("title"),
         programName(169, 25, QRectF(6, 1, 157, 22), 1.5,
                     {{0.0, QColor(255, 246, 170)}, {0.45, QColor(255, 214, 40)}, {1.0, QColor(214, 128, 0)}},
                     QPen(QColor(120, 60, 0), 0.7))},
        {QStringLiteral("copyright"), circledC(20, 19, kYellow, 1.6, 8.2, 9)},
        {QStringLiteral("credit"), face(169, 25, QStringLiteral("by the Quorvane team"), qRgb(190, 230, 255),
                                        kDarkBlue, font("Liberation Sans", true, true), 4, 5, 1)},
        // Its right end stays clear of the circled C that sits over that corner.
        {QStringLiteral("about_title"),
         programName(169, 49, QRectF(4, 6, 150, 37), 2,
                     {{0.0, QColor(kWhite)}, {0.6, QColor(kWhite)}, {1.0, QColor(214, 224, 255)}},
                     QPen(QColor(90, 100, 170), 0.8))},
        {QStringLiteral("about_circle_c"), circledC(33, 33, kWhite, 2.4, 13.5, 14)},
        {QStringLiteral("about_farm"), aboutFarm()},
        {QStringLiteral("icon"), windowIcon()},
    };
    for (int k = 1; k <= 24; ++k)
        pictures.emplace_back(patternName(k), patternCard(marksOf(kStockPatterns[k - 1])));

    SelfTest test;
    auto picture = [&](const QString& name) {
        for (const auto& [n, img] : pictures)
            if (n == name)
                return img;
        return QImage();
    };
    test.sprite(QStringLiteral("numbers"), picture("numbers"), 35, 35, 75);
    test.sprite(QStringLiteral("mark"), picture("mark"), 45, 45);
    test.sprite(QStringLiteral("pan"), picture("pan"), 97, 100);
    test.board(picture("board"), picture("mark"));
    test.pan(picture("pan"));
    test.printCard(picture("printcard"));
    test.designer(picture("designer_blank"), picture("designer_full"));
    for (int k = 1; k <= 24; ++k)
        test.pattern(k, picture(patternName(k)));
    if (!test.faults().isEmpty()) {
        for (const QString& fault : test.faults())
            std::fprintf(stderr, "make_art: %s\n", qPrintable(fault));
        return 1;
    }

    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_art: cannot make %s\n", qPrintable(folder));
        return 1;
    }
    for (const auto& [name, img] : pictures) {
        const QString path = dir.filePath(name + QStringLiteral(".png"));
        if (!img.save(path, "PNG", 9)) {
            std::fprintf(stderr, "make_art: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("make_art: %zu pictures written to %s\n", pictures.size(), qPrintable(dir.absolutePath()));
    return 0;
}

}  // namespace
}  // namespace qv

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvane_make_art OUTPUT_FOLDER\n");
        return 2;
    }
    return qv::run(QString::fromLocal8Bit(argv[1]));
}
