#include "platform/gui/services/MessageBoxPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

#include "platform/gui/services/QtText.h"
#include "platform/runtime/AppInfo.h"
#include "platform/runtime/ServiceSlot.h"

namespace gui {
namespace {

// The buttons read as words only, whatever pictures the style would put beside them.
void WithoutIcons(const QMessageBox& box) {
  for (QAbstractButton* button : box.buttons()) {
    button->setIcon(QIcon());
  }
}

class QtMessageBoxPresenter final : public MessageBoxPresenter {
 public:
  int Present(const MessageBoxRequest& request) override {
    QMessageBox box(QApplication::activeWindow());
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
