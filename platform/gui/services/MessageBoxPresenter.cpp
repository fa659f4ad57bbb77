// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/services/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <algorithm>

#include "platform/gui/look/Fonts.h"
#include "platform/gui/look/ScreenPlacement.h"
#include "platform/gui/services/MessageBoxAccessible.h"
#include "platform/gui/services/QtText.h"
#include "platform/runtime/AppInfo.h"
#include "platform/runtime/ServiceSlot.h"

using namespace Qt::StringLiterals;

namespace gui {
namespace {

// The buttons read as words only, whatever pictures the style would put beside them.
void WithoutIcons(const QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    button->setIcon(QIcon());
  }
}

// A message box whose lines stay the lines the program wrote. QMessageBox wraps a text wider
// than half the screen or 500 pixels, whichever is less, and does so again whenever its layout
// is recalculated: the first line of the error report (480 pixels at 9 point) would come out
// as two. This box grows to its longest line instead, as far as the screen allows; on a
// screen narrower than that it is as wide as the screen and wraps its text there (QMessageBox
// would wrap at half the screen, and the eleven lines of the report went below it). Where the
// screen is too low even for the wrapped text and the buttons, the text scrolls and the
// buttons stay in sight.
class LineKeepingMessageBox final : public QMessageBox {
 public:
  // On another screen the box keeps its size in that screen's scale, fitted again to its text.
  explicit LineKeepingMessageBox(QWidget* owner) : QMessageBox(owner) {
    FollowScreens(*this, [this] {
      if (width_ > 0) {
        Fit();
      }
    });
  }

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes and places the box, wrapping as it sees fit
    QLabel* text = Text();
    if (text == nullptr) {
      return;
    }
    // Where QDialog centred it, over its window or on the screen; it stays centred there.
    const QPoint centre = geometry().center();
    text->setWordWrap(false);
    const int unwrapped = layout()->totalMinimumSize().width();
    const int room = Room().width();
    wrapped_ = unwrapped > room;
    width_ = wrapped_ ? room : unwrapped;
    Fit();
    if (const int excess = height() - Room().height(); excess > 0 && wrapped_) {
      ScrollTheText(excess);
      layout()->activate();
      Fit();
    }
    QRect placed = geometry();
    placed.moveCenter(centre);
    setGeometry(placed);
    KeepOnScreen(*this);
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && width_ > 0) {
      const bool handled = QDialog::event(event);  // not QMessageBox's, which would wrap again
      Fit();
      return handled;
    }
    return QMessageBox::event(event);
  }

 private:
  QLabel* Text() const { return findChild<QLabel*>(u"qt_msgbox_label"_s); }

  // What the screen leaves the box inside its frame.
  QSize Room() const { return RoomOnScreen(*this); }

  // Changes only what differs, so that the layout request it causes is the last one.
  void Fit() {
    QLabel* text = Text();
    if (text->wordWrap() != wrapped_) {
      text->setWordWrap(wrapped_);
    }
    const int height = wrapped_ && layout()->hasHeightForWidth()
                           ? layout()->totalHeightForWidth(width_)
                           : layout()->totalMinimumSize().height();
    if (size() != QSize(width_, height)) {
      setFixedSize(width_, height);
      KeepOnScreen(*this);
    }
  }

  // Puts the text in a scroll area as much lower than the text as the box is too high.
  void ScrollTheText(int excess) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    QLabel* text = Text();
    if (grid == nullptr) {
      return;
    }
    const int textHeight = text->heightForWidth(text->width());
    auto* area = new QScrollArea(this);
    area->setObjectName(u"scrolledText"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    delete grid->replaceWidget(text, area);
    area->setWidget(text);
    area->viewport()->setAutoFillBackground(false);
    // Whole lines, so that none is cut through at the bottom.
    const int line = text->fontMetrics().lineSpacing();
    area->setFixedHeight(std::max((textHeight - excess) / line, 1) * line);
  }

  bool wrapped_ = false;
  int width_ = 0;  // 0 until the box is shown
};

// The program's one window on screen; none where it shows no window or more than one.
QWidget* TheOneWindowShown() {
  QWidget* shown = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowType() != Qt::Popup &&
        window->windowType() != Qt::ToolTip) {
      if (shown != nullptr) {
        return nullptr;
      }
      shown = window;
    }
  }
  return shown;
}

// The window a box belongs to, over which it is centred and whose frame it is fitted with: the
// active window; where none is, the owner of the box before, if it is still shown, as Windows
// gives the next box of a sequence the same owner; or else the program's one window on screen.
// On X11 no window is active for a moment after a box closes, until the window manager has
// handed the activation back: the error report, shown right after ｴﾗｰ5, had no owner, was
// centred on the screen and fitted without a frame, and under IceWM its title bar stood above
// the screen.
QWidget* Owner(QPointer<QWidget>& previous) {
  QWidget* owner = QApplication::activeWindow();
  if (owner == nullptr) {
    owner = previous != nullptr && previous->isVisible() ? previous.data() : TheOneWindowShown();
  }
  previous = owner;
  return owner;
}

class QtMessageBoxPresenter final : public MessageBoxPresenter {
 public:
  int Present(const MessageBoxRequest& request) override {
    ReadMessageBoxesAsText();
    LineKeepingMessageBox box(Owner(previousOwner_));
    // Its own, as each window has: a theme's fonts for labels and buttons would otherwise go
    // before the application's.
    box.setFont(DefaultFormFont());
    box.setWindowTitle(request.Title);
    box.setTextFormat(Qt::PlainText);
    box.setText(ForDisplay(request.Prompt));
    box.setIcon((request.Flags & vbCritical) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon);

    if (!AsksYesOrNo(request.Flags)) {
      box.setStandardButtons(QMessageBox::Ok);
      // Enter and Escape both press the one button.
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Ok);
      WithoutIcons(box);
      box.exec();
      return vbOK;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    QPushButton* yes = qobject_cast<QPushButton*>(box.button(QMessageBox::Yes));
    QPushButton* no = qobject_cast<QPushButton*>(box.button(QMessageBox::No));
    box.setDefaultButton((request.Flags & vbDefaultButton2) != 0 ? no : yes);
    // Escape takes the safe answer.
    box.setEscapeButton(no);
    WithoutIcons(box);
    box.exec();
    return box.clickedButton() == yes ? vbYes : vbNo;
  }

 private:
  QPointer<QWidget> previousOwner_;
};

}  // namespace

MessageBoxPresenter& MessageBoxPresenter::Platform() {
  static QtMessageBoxPresenter presenter;
  return presenter;
}

int MsgBox(const QString& prompt, int flags, const std::optional<QString>& title) {
  return runtime::Current<MessageBoxPresenter>().Present(
      {prompt, flags, title.value_or(ToQString(runtime::App().Title))});
}

}  // namespace gui
