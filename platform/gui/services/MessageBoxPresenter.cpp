#include "platform/gui/services/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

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
// as two. This box grows to its longest line instead, as far as the screen allows.
class LineKeepingMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);  // sizes the box, wrapping as it sees fit
    QLabel* text = Text();
    if (text == nullptr) {
      return;
    }
    const bool wrapped = text->wordWrap();
    text->setWordWrap(false);
    const int room = screen() != nullptr ? screen()->availableGeometry().width() : QWIDGETSIZE_MAX;
    keepLines_ = layout()->totalMinimumSize().width() <= room;
    if (keepLines_) {
      KeepLines();
    } else {
      text->setWordWrap(wrapped);  // wider than the screen: wrapped is the lesser ill
    }
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest && keepLines_) {
      const bool handled = QDialog::event(event);  // not QMessageBox's, which would wrap again
      KeepLines();
      return handled;
    }
    return QMessageBox::event(event);
  }

 private:
  QLabel* Text() const { return findChild<QLabel*>(u"qt_msgbox_label"_s); }

  // Changes only what differs, so that the layout request it causes is the last one.
  void KeepLines() {
    QLabel* text = Text();
    if (text->wordWrap()) {
      text->setWordWrap(false);
    }
    const QSize unwrapped = layout()->totalMinimumSize();
    if (size() != unwrapped) {
      setFixedSize(unwrapped);
    }
  }

  bool keepLines_ = false;
};

class QtMessageBoxPresenter final : public MessageBoxPresenter {
 public:
  int Present(const MessageBoxRequest& request) override {
    ReadMessageBoxesAsText();
    LineKeepingMessageBox box(QApplication::activeWindow());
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
