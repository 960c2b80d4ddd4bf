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

// Print card: the inner areas of the cells (first pixel inside the rules).
constexpr std::array<int, 5> kCardX = {31, 97, 162, 228, 294};
constexpr std::array<int, 5> kCardW = {60, 59, 60, 60, 60};
constexpr std::array<int, 5> kCardY = {95, 165, 236, 306, 377};
constexpr std::array<int, 5> kCardH = {64, 65, 64, 65, 65};
constexpr int kCardHeaderY = 23;
constexpr int kCardHeaderH = 65;

// Designer card: the squares (white or red), between black lines; the
// designer copies each from a 27-px block one pixel left of the square.
constexpr std::array<int, 5> kDesignerFillX = {13, 41, 69, 97, 125};
constexpr std::array<int, 5> kDesignerFillW = {26, 26, 25, 25, 25};
constexpr std::array<int, 5> kDesignerFillY = {41, 71, 101, 131, 161};
constexpr std::array<int, 5> kDesignerFillH = {27, 27, 27, 27, 28};
constexpr int kDesignerHeaderY = 13;
constexpr int kDesignerHeaderH = 25;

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

// A masked sprite of a one-colour figure: the figure on black, then the
// figure in the mask colour on white.
QImage oneColourSprite(const Coverage& c, QRgb figure, QRgb maskFigure)
{
    const int w = c.width();
    QImage out(2 * w, c.height(), QImage::Format_RGB32);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < w; ++x) {
            out.setPixel(x, y, c.at(x, y) ? figure : kBlack);
            out.setPixel(w + x, y, c.at(x, y) ? maskFigure : kWhite);
        }
    }
    return out;
}

QImage numbersStrip()
{
    constexpr int cell = 35;
    const QFont f = font("Liberation Sans", true);
    std::vector<QPainterPath> paths;
    for (int n = 1; n <= 75; ++n)
        paths.push_back(textPath(QString::number(n), f));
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
    const QFont f = font("Liberation Serif", true);
    std::vector<QPainterPath> paths;
    for (char c : kLetters)
        paths.push_back(textPath(QString(QChar::fromLatin1(c)), f));
    const double s = commonScale(paths, w - 6, h - 6, stretch);

    QImage strip(5 * w, h, QImage::Format_RGB32);
    strip.fill(kWhite);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < 5; ++k) {
        const QPainterPath letter = placed(paths[k], s, s * stretch, QRectF(k * w, 0, w, h));
        p.setPen(QPen(QColor(kOutline), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(kLetterRed));
        p.drawPath(letter);
    }
    return strip;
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
    QImage out(2 * w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!inside(x, y)) {
                out.setPixel(x, y, kBlack);
                out.setPixel(w + x, y, kWhite);
                continue;
            }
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
            out.setPixel(x, y, qRgb(level, level, std::min(255, level + 8)));
            out.setPixel(w + x, y, kBlack);
        }
    }
    return out;
}

QImage blankBoard()
{
    QImage board(790, 253, QImage::Format_RGB32);
    board.fill(kBlack);
    QPainter p(&board);
    p.setRenderHint(QPainter::Antialiasing);

    p.fillRect(0, 0, kLetterColumnWidth, board.height(), QColor(kWhite));
    const QFont letterFont = font("Liberation Serif", true);
    std::vector<QPainterPath> letters;
    for (char c : kLetters)
        letters.push_back(textPath(QString(QChar::fromLatin1(c)), letterFont));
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
        p.drawLine(0, y, board.width() - 1, y);
    }
    p.setRenderHint(QPainter::Antialiasing);

    const QFont numberFont = font("Liberation Sans", true);
    std::vector<QPainterPath> numbers;
    for (int n = 1; n <= 75; ++n)
        numbers.push_back(textPath(QString::number(n), numberFont));
    const double ns = commonScale(numbers, 31, 24);
    for (int r = 0; r < 5; ++r) {
        for (int place = 0; place < 15; ++place) {
            const QRectF square(kBoardX[place] - 2, kBoardY[r] + 1, kBallSquare, kBallSquare);
            const QPointF c = square.center();
            QRadialGradient shade(c, 21.5, c + QPointF(-7, -8));
            shade.setColorAt(0.0, Qt::white);
            shade.setColorAt(0.55, Qt::white);
            shade.setColorAt(0.92, QColor(214, 214, 222));
            shade.setColorAt(1.0, QColor(170, 170, 182));
            p.setPen(Qt::NoPen);
            p.setBrush(shade);
            p.drawEllipse(c, 21.5, 21.5);
            p.setBrush(QColor(kNumberBlue));
            p.drawPath(placed(numbers[r * 15 + place], ns, ns, square));
        }
    }
    return board;
}

QImage printCard()
{
    QImage card(375, 469, QImage::Format_RGB32);
    card.fill(kCardYellow);
    QPainter p(&card);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(214, 196, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3, 369, 463), 10, 10);
    p.setRenderHint(QPainter::Antialiasing, false);

    const int left = kCardX[0] - 6;
    const int right = kCardX[4] + kCardW[4] + 6;
    const int top = kCardHeaderY - 6;
    const int bottom = kCardY[4] + kCardH[4] + 6;
    p.fillRect(left, top, right - left, bottom - top, QColor(kBlack));
    for (int c = 0; c < 5; ++c) {
        p.fillRect(kCardX[c], kCardHeaderY, kCardW[c], kCardHeaderH, QColor(kCardYellow));
        for (int r = 0; r < 5; ++r)
            p.fillRect(kCardX[c], kCardY[r], kCardW[c], kCardH[r], QColor(kWhite));
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlack));
    const QFont f = font("Liberation Sans", true);
    std::vector<QPainterPath> letters;
    for (char c : kLetters)
        letters.push_back(textPath(QString(QChar::fromLatin1(c)), f));
    const double s = commonScale(letters, 46, 46);
    for (int c = 0; c < 5; ++c)
        p.drawPath(placed(letters[c], s, s, QRectF(kCardX[c], kCardHeaderY, kCardW[c], kCardHeaderH)));
    p.drawPath(fitted(QStringLiteral("F"), f, QRectF(kCardX[2] + 8, kCardY[2] + 8, kCardW[2] - 16, kCardH[2] - 16)));
    return card;
}

QImage patternCard(const Marks& marks)
{
    // A 5 x 5 grid of 10-pixel squares with 1-pixel rules, under a header row.
    constexpr int left = 3;
    constexpr int headerTop = 2;
    constexpr int gridTop = 16;
    constexpr int pitch = 11;
    constexpr int square = 10;

    QImage card(62, 74, QImage::Format_RGB32);
    card.fill(kCardYellow);
    QPainter p(&card);
    p.fillRect(left, headerTop, 5 * pitch + 1, pitch + 1, QColor(kBlack));
    p.fillRect(left, gridTop, 5 * pitch + 1, 5 * pitch + 1, QColor(kBlack));
    for (int c = 0; c < 5; ++c) {
        const int x = left + 1 + c * pitch;
        p.fillRect(x, headerTop + 1, square, square, QColor(kWhite));
        for (int r = 0; r < 5; ++r)
            p.fillRect(x, gridTop + 1 + r * pitch, square, square, QColor(marks[r][c] ? kPatternRed : kWhite));
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlack));
    const QFont f = font("Liberation Sans", true);
    std::vector<QPainterPath> letters;
    for (char c : kLetters)
        letters.push_back(textPath(QString(QChar::fromLatin1(c)), f));
    const double s = commonScale(letters, 8, 8);
    for (int c = 0; c < 5; ++c)
        p.drawPath(placed(letters[c], s, s, QRectF(left + 1 + c * pitch, headerTop + 1, square, square)));
    if (!marks[2][2])
        p.drawPath(placed(textPath(QStringLiteral("F"), f), s, s,
                          QRectF(left + 1 + 2 * pitch, gridTop + 1 + 2 * pitch, square, square)));
    return card;
}

QRect designerFill(int row, int column)
{
    return QRect(kDesignerFillX[column], kDesignerFillY[row], kDesignerFillW[column], kDesignerFillH[row]);
}

// The designer's card, blank or with every square marked. Everything but the
// squares' fills is the same in both, so copying a block from the marked card
// onto the blank one marks exactly that square.
QImage designerCard(bool marked)
{
    QImage card(160, 200, QImage::Format_RGB32);
    card.fill(kCardYellow);
    QPainter p(&card);
    constexpr int frame = 3;
    const int left = kDesignerFillX[0] - frame;
    const int right = kDesignerFillX[4] + kDesignerFillW[4] + frame;
    const int top = kDesignerHeaderY - frame;
    const int bottom = kDesignerFillY[4] + kDesignerFillH[4] + frame;
    p.fillRect(left, top, right - left, bottom - top, QColor(kBlack));
    for (int c = 0; c < 5; ++c) {
        p.fillRect(kDesignerFillX[c], kDesignerHeaderY, kDesignerFillW[c], kDesignerHeaderH, QColor(kWhite));
        for (int r = 0; r < 5; ++r)
            p.fillRect(designerFill(r, c), QColor(marked ? kPatternRed : kWhite));
    }

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kBlack));
    const QFont f = font("Liberation Sans", true);
    std::vector<QPainterPath> letters;
    for (char c : kLetters)
        letters.push_back(textPath(QString(QChar::fromLatin1(c)), f));
    const double s = commonScale(letters, 19, 17);
    for (int c = 0; c < 5; ++c)
        p.drawPath(placed(letters[c], s, s,
                          QRectF(kDesignerFillX[c], kDesignerHeaderY, kDesignerFillW[c], kDesignerHeaderH)));
    if (!marked)
        p.drawPath(placed(textPath(QStringLiteral("F"), f), s, s, designerFill(2, 2)));
    return card;
}

// A picture face: a word in one colour, centred, with a soft drop shadow.
QImage face(int w, int h, const QString& text, QRgb fg, QRgb bg, const QFont& f, double padX, double padY)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(bg);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = fitted(text, f, QRectF(padX, padY, w - 2 * padX, h - 2 * padY));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(path.translated(1.2, 1.2));
    p.setBrush(QColor(fg));
    p.drawPath(path);
    return img;
}

QImage titleArt()
{
    QImage img(169, 25, QImage::Format_RGB32);
    img.fill(kDarkBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Set a little wide, as a sign-writer would letter it.
    constexpr double widen = 1.18;
    const QPainterPath word = textPath(QStringLiteral("Quorvane"), font("Liberation Serif", true, true));
    const double s = commonScale({word}, 157 / widen, 22);
    const QPainterPath path = placed(word, s * widen, s, QRectF(6, 1, 157, 22));
    const QRectF b = path.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 200));
    p.drawPath(path.translated(1.5, 1.5));
    QLinearGradient gold(b.topLeft(), b.bottomLeft());
    gold.setColorAt(0.0, QColor(255, 246, 170));
    gold.setColorAt(0.45, QColor(255, 214, 40));
    gold.setColorAt(1.0, QColor(214, 128, 0));
    p.setPen(QPen(QColor(120, 60, 0), 0.7));
    p.setBrush(gold);
    p.drawPath(path);
    return img;
}

QImage circledC()
{
    QImage img(20, 19, QImage::Format_RGB32);
    img.fill(kDarkBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(kYellow), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(10, 9.5), 8.2, 8.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kYellow));
    p.drawPath(fitted(QStringLiteral("C"), font("Liberation Sans", true), QRectF(5.5, 5, 9, 9)));
    return img;
}

QImage credit()
{
    QImage img(169, 25, QImage::Format_RGB32);
    img.fill(kDarkBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = fitted(QStringLiteral("by the Quorvane team"), font("Liberation Sans", true, true),
                                     QRectF(4, 5, 161, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawPath(path.translated(1, 1));
    p.setBrush(QColor(190, 230, 255));
    p.drawPath(path);
    return img;
}

// The About box's title: the name in white, lettered like the main title art.
// Its right end stays clear of the circled C that sits over that corner.
QImage aboutTitle()
{
    QImage img(169, 49, QImage::Format_RGB32);
    img.fill(kDarkBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    constexpr double widen = 1.18;
    const QPainterPath word = textPath(QStringLiteral("Quorvane"), font("Liberation Serif", true, true));
    const QRectF box(4, 6, 150, 37);
    const double s = commonScale({word}, box.width() / widen, box.height());
    const QPainterPath path = placed(word, s * widen, s, box);
    const QRectF b = path.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 200));
    p.drawPath(path.translated(2, 2));
    QLinearGradient white(b.topLeft(), b.bottomLeft());
    white.setColorAt(0.0, QColor(kWhite));
    white.setColorAt(0.6, QColor(kWhite));
    white.setColorAt(1.0, QColor(214, 224, 255));
    p.setPen(QPen(QColor(90, 100, 170), 0.8));
    p.setBrush(white);
    p.drawPath(path);
    return img;
}

QImage aboutCircledC()
{
    QImage img(33, 33, QImage::Format_RGB32);
    img.fill(kDarkBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(kWhite), 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16.5, 16.5), 13.5, 13.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kWhite));
    p.drawPath(fitted(QStringLiteral("C"), font("Liberation Sans", true), QRectF(9.5, 9.5, 14, 14)));
    return img;
}

// A farm under a summer sky in a small gilt frame.
QImage aboutFarm()
{
    QImage img(57, 49, QImage::Format_RGB32);
    img.fill(kDarkBlue);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF outer(0, 0, 57, 49);
    QLinearGradient gilt(outer.topLeft(), outer.bottomRight());
    gilt.setColorAt(0.0, QColor(255, 236, 150));
    gilt.setColorAt(0.5, QColor(214, 160, 40));
    gilt.setColorAt(1.0, QColor(130, 80, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gilt);
    p.drawRect(outer);
    const QRectF view(4, 4, 49, 41);
    p.setBrush(QColor(90, 50, 0));
    p.drawRect(view.adjusted(-1, -1, 1, 1));

    p.save();
    p.setClipRect(view);
    QLinearGradient sky(view.topLeft(), QPointF(view.left(), 30));
    sky.setColorAt(0.0, QColor(70, 140, 235));
    sky.setColorAt(1.0, QColor(190, 222, 255));
    p.setBrush(sky);
    p.drawRect(view);
    p.setBrush(QColor(255, 220, 40));
    p.drawEllipse(QPointF(45, 11), 4, 4);
    p.setBrush(QColor(kWhite));
    p.drawEllipse(QPointF(13, 11), 5, 2.6);
    p.drawEllipse(QPointF(18, 9.5), 4, 2.6);
    p.drawEllipse(QPointF(22, 11.5), 4, 2);

    p.setBrush(QColor(120, 180, 80));
    p.drawEllipse(QPointF(14, 36), 26, 10);
    p.setBrush(QColor(96, 164, 64));
    p.drawEllipse(QPointF(46, 37), 22, 9);
    p.setBrush(QColor(70, 140, 50));
    p.drawRect(QRectF(0, 38, 57, 11));

    p.setBrush(QColor(110, 70, 30));
    p.drawRect(QRectF(42, 28, 2.4, 9));
    p.drawRect(QRectF(8, 30, 2, 7));
    p.setBrush(QColor(34, 110, 40));
    p.drawEllipse(QPointF(43.2, 25), 6, 7);
    p.setBrush(QColor(48, 132, 48));
    p.drawEllipse(QPointF(9, 27.5), 4, 5);

    p.setBrush(QColor(150, 40, 30));
    p.drawRect(QRectF(30, 19, 2.5, 6));
    p.setBrush(QColor(250, 240, 214));
    p.drawRect(QRectF(17, 27, 18, 12));
    QPainterPath roof;
    roof.moveTo(15, 27.5);
    roof.lineTo(26, 18);
    roof.lineTo(37, 27.5);
    roof.closeSubpath();
    p.setBrush(QColor(200, 40, 30));
    p.drawPath(roof);
    p.setBrush(QColor(120, 70, 30));
    p.drawRect(QRectF(24, 31, 4, 8));
    p.setBrush(QColor(90, 150, 220));
    p.drawRect(QRectF(19, 29.5, 3.5, 3.5));
    p.drawRect(QRectF(30, 29.5, 3.5, 3.5));
    p.setBrush(QColor(214, 190, 130));
    QPainterPath track;
    track.moveTo(24, 39);
    track.lineTo(28, 39);
    track.lineTo(34, 49);
    track.lineTo(24, 49);
    track.closeSubpath();
    p.drawPath(track);
    p.restore();
    return img;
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
        QRadialGradient ball(QPointF(16, 16), 15.5, QPointF(11, 10));
        ball.setColorAt(0.0, QColor(255, 60, 60));
        ball.setColorAt(0.7, QColor(255, 0, 0));
        ball.setColorAt(1.0, QColor(128, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(ball);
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
        auto allInside = [&](const QRect& r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if ((pan.pixel(97 + x, y) & RGB_MASK) != 0)
                        return false;
            return true;
        };
        expect(allInside(QRect(8, 35, 33, 33)), QStringLiteral("pan: the letter falls outside the ball"));
        expect(allInside(QRect(45, 35, 35, 35)), QStringLiteral("pan: the number falls outside the ball"));
        expect(sameColour(pan.pixel(62, 52), kWhite), QStringLiteral("pan: the ball is not white under the number"));
    }

    void printCard(const QImage& card)
    {
        auto black = [&](int x, int y) { return sameColour(card.pixel(x, y), kBlack); };
        auto white = [&](int x, int y) {
            const QRgb c = card.pixel(x, y);
            return qRed(c) >= 240 && qGreen(c) >= 240 && qBlue(c) >= 240;
        };
        auto ruled = [&](int x, int y, int w, int h, const QString& at) {
            expect(black(x - 1, y) && black(x, y - 1) && black(x + w, y + h - 1) && black(x + w - 1, y + h),
                   at + QStringLiteral(" not ruled"));
        };
        for (int c = 0; c < 5; ++c) {
            expect(kCardW[c] >= 58 && kCardW[c] <= 61 && kCardH[c] >= 63 && kCardH[c] <= 65,
                   QStringLiteral("card: cell size out of range"));
            for (int r = 0; r < 5; ++r) {
                const int x = kCardX[c];
                const int y = kCardY[r];
                const int w = kCardW[c];
                const int h = kCardH[r];
                const QString at = QStringLiteral("card: cell %1,%2").arg(c + 1).arg(r + 1);
                expect(white(x, y) && white(x + w - 1, y) && white(x, y + h - 1) && white(x + w - 1, y + h - 1),
                       at + QStringLiteral(" not white in its corners"));
                ruled(x, y, w, h, at);
            }
            const int x = kCardX[c];
            const QString at = QStringLiteral("card: header %1").arg(c + 1);
            expect(sameColour(card.pixel(x, kCardHeaderY), kCardYellow) &&
                       sameColour(card.pixel(x + kCardW[c] - 1, kCardHeaderY + kCardHeaderH - 1), kCardYellow),
                   at + QStringLiteral(" not yellow in its corners"));
            ruled(x, kCardHeaderY, kCardW[c], kCardHeaderH, at);
        }
        auto hasInk = [&](const QRect& r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(card.pixel(x, y)) < 64)
                        return true;
            return false;
        };
        expect(hasInk(QRect(kCardX[2] + 2, kCardY[2] + 2, kCardW[2] - 4, kCardH[2] - 4)),
               QStringLiteral("card: no F in the centre"));
        expect(!hasInk(QRect(kCardX[1] + 1, kCardY[1] + 1, kCardW[1] - 2, kCardH[1] - 2)),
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
        auto white = [](QRgb c) { return qRed(c) >= 240 && qGreen(c) >= 240 && qBlue(c) >= 240; };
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
                            whiteFill = whiteFill && white(blank.pixel(x, y));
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
                    expect(white(blank.pixel(fill.left(), fill.top())) &&
                               white(blank.pixel(fill.right(), fill.bottom())),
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
        {QStringLiteral("title"), titleArt()},
        {QStringLiteral("copyright"), circledC()},
        {QStringLiteral("credit"), credit()},
        {QStringLiteral("about_title"), aboutTitle()},
        {QStringLiteral("about_circle_c"), aboutCircledC()},
        {QStringLiteral("about_farm"), aboutFarm()},
        {QStringLiteral("icon"), windowIcon()},
    };
    for (int k = 1; k <= 24; ++k)
        pictures.emplace_back(QStringLiteral("pattern%1").arg(k, 2, 10, QLatin1Char('0')),
                              patternCard(marksOf(kStockPatterns[k - 1])));

    SelfTest test;
    auto picture = [&](const char* name) {
        for (const auto& [n, img] : pictures)
            if (n == QLatin1String(name))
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
        test.pattern(k, picture(QStringLiteral("pattern%1").arg(k, 2, 10, QLatin1Char('0')).toLatin1().constData()));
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
