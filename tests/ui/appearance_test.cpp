// How the window looks: frame, places, fonts, caption colours, layering.

#include <QAbstractItemView>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextCursor>
#include <QtGlobal>
#include <vector>

#include "form1_fixture.h"
#include "talbrix/ui/caption_frame.h"

namespace talbrix::testing {
namespace {

using Appearance = Form1Test;

TEST_F(Appearance, TheWindowHasItsCaptionAFixedClientAreaAndOnlyACloseBox) {
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Talbrixv2.1.3"));
  EXPECT_EQ(window_->size(), QSize(1033, 583));
  EXPECT_EQ(window_->minimumSize(), window_->maximumSize());
  const Qt::WindowFlags flags = window_->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window_->windowIcon().availableSizes().contains(QSize(128, 128)));
  // Within the few pixels a window frame may add.
  const QRect screen = window_->screen()->availableGeometry();
  EXPECT_LE((window_->geometry().center() - screen.center()).manhattanLength(), 8);
}

// Each row gives a control's form name, the widget it must sit directly inside, and its rectangle
// in pixels relative to that parent. For example, Frame5 must be a direct child of Frame4, at (8,
// 72), 233 by 73.
TEST_F(Appearance, ControlsSitInTheirContainersAtFifteenTwipsAPixel) {
  struct Row {
    const char* name = "";
    const char* container = "";
    QRect pixels;
  };
  const std::vector<Row> rows = {
      {"Frame1", "Form1", {8, 8, 249, 305}},       {"Frame5", "Frame4", {8, 72, 233, 73}},
      {"Frame15", "Form1", {520, 8, 505, 537}},    {"Label1", "Frame1", {8, 32, 233, 25}},
      {"Label25", "Frame7", {8, 24, 233, 17}},     {"Text7", "Frame1", {88, 96, 105, 18}},
      {"Text19", "Frame6", {64, 48, 41, 18}},      {"Combo5", "Frame6", {8, 24, 169, 20}},
      {"Text22", "Frame8", {8, 24, 233, 217}},     {"List1", "Frame15", {16, 24, 473, 496}},
      {"Command1", "Form1", {616, 552, 105, 25}},  {"Command2", "Form1", {824, 552, 105, 25}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // findChild searches the whole widget tree by object name, so a control nested in frames is
    // still found; SCOPED_TRACE tags any failure with the row's name.
    const auto* control = window_->findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    // Comparing the parent's object name checks the nesting as well as the position, since the
    // same rectangle in another container would be somewhere else on screen.
    EXPECT_EQ(control->parentWidget()->objectName(), QString::fromLatin1(row.container));
    EXPECT_EQ(control->geometry(), row.pixels);
  }
}

// Only controls whose names match the form pattern are checked, so frames and Qt's inner child
// widgets are skipped. At these advances a run of ten full-width characters takes 120 pixels and
// ten half-width ones 60.
TEST_F(Appearance, EveryControlsFontAdvancesFullWidthByTwelveAndHalfWidthBySixPixels) {
  static const QRegularExpression formName(
      QStringLiteral("^(Text|Combo|Label|List|Command)\\d+$"));
  int controls = 0;
  for (const QWidget* control : window_->findChildren<QWidget*>()) {
    if (!formName.match(control->objectName()).hasMatch()) continue;
    ++controls;
    SCOPED_TRACE(control->objectName().toStdString());
    const QFontMetrics metrics = control->fontMetrics();
    // On failure the resolved font family is printed, which shows which face the system actually
    // picked.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("中")), 12)
        << QFontInfo(control->font()).family().toStdString();
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("：")), 12);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("a")), 6);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral(" ")), 6);
  }
  // The total guards against the pattern silently matching fewer controls than the form has, which
  // would let the loop pass with nothing checked.
  EXPECT_EQ(controls, 21 + 1 + 7 + 25 + 1 + 2);
}

TEST_F(Appearance, TheWrappedNotesFitTheirRectangles) {
  for (int n : {18, 19}) {
    // The labels vector is zero-based, so Label18 is element 17.
    const QLabel* label = window_->controls().labels.at(static_cast<std::size_t>(n - 1));
    // boundingRect with word wrap, limited to the label's own width, gives the height the wrapped
    // text needs; it must not exceed the label's height.
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(QPoint(0, 0), label->size()), Qt::TextWordWrap, label->text());
    EXPECT_LE(needed.height(), label->height()) << "Label" << n;
  }
  QPlainTextEdit* help = window_->controls().text22;
  // A copy of the cursor is moved to the end of the text, so the widget's own cursor and scroll
  // position are left as they are.
  QTextCursor end = help->textCursor();
  end.movePosition(QTextCursor::End);
  // The last character's cursor rectangle must end inside the viewport. Since scroll bars are off,
  // text below the viewport could never be seen.
  EXPECT_LE(help->cursorRect(end).bottom(), help->viewport()->height())
      << "the last note shows without scrolling";
}

TEST_F(Appearance, LabelsLieBeneathTheFieldsThatOverlapThem) {
  int overlaps = 0;
  // Every label is compared with every direct child of its parent that is not a label. Where they
  // intersect, the widget Qt reports at the centre of the shared area must be the field, so the
  // field is stacked above the label.
  for (QLabel* label : window_->controls().labels) {
    for (QWidget* sibling : label->parentWidget()->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly)) {
      const QRect shared = label->geometry() & sibling->geometry();
      // The label itself, other labels and siblings that do not touch it are skipped.
      if (sibling == label || qobject_cast<QLabel*>(sibling) || shared.isEmpty()) continue;
      ++overlaps;
      // childAt returns the topmost descendant, which for a field may be an inner child widget, so
      // isAncestorOf also accepts a hit inside the sibling.
      QWidget* top = label->parentWidget()->childAt(shared.center());
      EXPECT_TRUE(top == sibling || sibling->isAncestorOf(top))
          << label->objectName().toStdString() << " over " << sibling->objectName().toStdString();
    }
  }
  // The lower bound makes sure the loop really met overlaps rather than passing with none.
  EXPECT_GE(overlaps, 20) << "the share, ratio and unit rows all run under fields";
}

TEST_F(Appearance, TheHelpTextIsBorderlessWithoutScrollBarsOnTheFrameColour) {
  const QPlainTextEdit* help = window_->controls().text22;
  EXPECT_EQ(help->frameShape(), QFrame::NoFrame);
  EXPECT_EQ(help->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(help->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(help->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_FALSE(help->isReadOnly());
  // Painting the edit's base in the window colour makes the borderless text look like part of the
  // frame's background.
  EXPECT_EQ(help->palette().color(QPalette::Base), window_->palette().color(QPalette::Window));
}

TEST_F(Appearance, FrameCaptionsAreBoldHeitiInTheirSizeAndSlant) {
  struct Row {
    const char* frame = "";
    int pixels = 0;
    bool italic = false;
  };
  for (const Row& row : {Row{"Frame1", 14, true}, Row{"Frame5", 12, true}, Row{"Frame6", 12, true},
                         Row{"Frame8", 14, false}, Row{"Frame15", 14, false}}) {
    SCOPED_TRACE(row.frame);
    const auto* frame = window_->findChild<CaptionFrame*>(QString::fromLatin1(row.frame));
    ASSERT_NE(frame, nullptr);
    const QFontInfo caption(frame->captionFont());
    // The font must ask for exactly the one family. The family actually resolved, lowercased, must
    // be one of its registered substitutes, so an unrelated fallback face fails.
    EXPECT_EQ(frame->captionFont().families(), QStringList{QStringLiteral("黑体")});
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("黑体")).contains(caption.family().toLower()))
        << caption.family().toStdString();
    EXPECT_EQ(caption.pixelSize(), row.pixels);
    EXPECT_EQ(caption.weight(), QFont::Bold);
    EXPECT_EQ(caption.italic(), row.italic);
    // Only the caption font differs; the frame's own font, which its child controls inherit, stays
    // the window font.
    EXPECT_EQ(frame->font(), window_->font()) << "the controls inside keep the window font";
  }
}

// Pixels of exactly `colour` inside `area` of `image`.
int CountColour(const QImage& image, const QRect& area, QRgb colour) {
  // Bounds are inclusive, like QRect's bottom() and right(). Alpha is masked off on both sides, so
  // only the RGB values must match.
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFFU) == (colour & 0xFFFFFFU)) ++count;
    }
  }
  return count;
}

TEST_F(Appearance, FrameCaptionsAloneCarryTheCaptionColours) {
  // The grab is in device pixels, which is why the rectangles below are scaled by the device pixel
  // ratio.
  const QImage image = window_->grab().toImage();
  // Setting the variable saves the grabbed image to that path, so it can be inspected when a
  // colour check fails.
  if (const QByteArray path = qgetenv("TALBRIX_GRAB_PNG"); !path.isEmpty()) {
    image.save(QString::fromLocal8Bit(path));
  }
  const qreal scale = image.devicePixelRatio();
  struct Row {
    const char* frame = "";
    QRgb colour = 0;
  };
  for (const Row& row : {Row{"Frame1", qRgb(192, 0, 192)}, Row{"Frame5", qRgb(0, 0, 255)},
                         Row{"Frame8", qRgb(255, 0, 0)}, Row{"Frame15", qRgb(255, 0, 0)}}) {
    SCOPED_TRACE(row.frame);
    const auto* frame = window_->findChild<CaptionFrame*>(QString::fromLatin1(row.frame));
    ASSERT_NE(frame, nullptr);
    // The frame's position in window coordinates is scaled into image pixels. At a ratio of 2, a
    // frame at (8, 8) sized 249 by 305 covers (16, 16) sized 498 by 610.
    const QRect box(frame->mapTo(window_.get(), QPoint(0, 0)) * scale, frame->size() * scale);
    // The caption band is taken as one line of the caption font. Anything below it counts as the
    // frame's interior, where the caption colour must not appear.
    const int titleHeight = qRound(QFontMetrics(frame->captionFont()).height() * scale);
    const QRect title(box.topLeft(), QSize(box.width(), titleHeight));
    const QRect inside = box.adjusted(0, titleHeight, 0, 0);
    // More than 20 pixels in the colour shows that the caption is drawn in it, not merely touched
    // by a stray pixel.
    EXPECT_GT(CountColour(image, title, row.colour), 20) << "the caption is drawn in colour";
    EXPECT_EQ(CountColour(image, inside, row.colour), 0) << "nothing inside takes it";
  }
}

// The item of `selector` whose text is widest in `metrics`.
int WidestItem(const OptionSelector* selector, const QFontMetrics& metrics) {
  int widest = 0;
  // The search starts with item 0 and takes a later item only if it is strictly wider, so ties
  // keep the earlier index. An empty selector returns 0.
  for (int i = 1; i < selector->count(); ++i) {
    if (metrics.horizontalAdvance(selector->itemText(i)) >
        metrics.horizontalAdvance(selector->itemText(widest))) {
      widest = i;
    }
  }
  return widest;
}

TEST_F(Appearance, TheSurfaceListOpensWideEnoughToShowEveryItemWhole) {
  OptionSelector* surface = Option(kSurface);
  QAbstractItemView* view = OpenList(surface);
  ASSERT_TRUE(view->isVisible());
  const QFontMetrics metrics(view->font());
  const QString longest = surface->itemText(WidestItem(surface, metrics));
  // The list's items draw their text this far in from either side.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  // The check is only meaningful if the longest item is wider than the closed box; otherwise any
  // list width would pass.
  ASSERT_GT(metrics.horizontalAdvance(longest), surface->width())
      << "the longest item does not fit the closed box";
  EXPECT_GE(view->viewport()->width(), metrics.horizontalAdvance(longest) + 2 * margin)
      << longest.toStdString();
  surface->hidePopup();
  // The test waits until the popup is hidden, so it does not stay open into teardown.
  ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
}

TEST_F(Appearance, APickedItemLongerThanTheBoxShowsItsBeginning) {
  struct Row {
    const char* name;
    bool mouse;
  };
  for (const Row& row : {Row{"with the mouse", true}, Row{"with the arrow keys", false}}) {
    SCOPED_TRACE(row.name);
    // Each row opens a fresh window. Otherwise the keyboard row would start on the item the mouse
    // row picked, and PickWithKeys requires the current index to differ.
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    OptionSelector* surface = Option(kSurface);
    QLineEdit* box = surface->lineEdit();
    const int longest = WidestItem(surface, box->fontMetrics());
    if (row.mouse) {
      ASSERT_NO_FATAL_FAILURE(PickWithMouse(surface, longest));
    } else {
      ASSERT_NO_FATAL_FAILURE(PickWithKeys(surface, longest));
    }
    ASSERT_EQ(box->text(), surface->itemText(longest));
    // The picked text must be wider than the edit box, or it would show whole whatever the scroll
    // position.
    ASSERT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width());
    EXPECT_EQ(box->cursorPosition(), 0);
    // The cursor stands in front of the first character: the text is not
    // scrolled, so its beginning shows.
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The cursor is before the first character only if its centre lies left of that character's
    // advance, which holds only while the text is unscrolled.
    EXPECT_LT(cursor.center().x(), box->fontMetrics().horizontalAdvance(box->text().left(1)));
  }
}

}  // namespace
}  // namespace talbrix::testing
