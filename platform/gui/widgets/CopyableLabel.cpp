#include "platform/gui/widgets/CopyableLabel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace gui {

CopyableLabel::CopyableLabel(QWidget* parent) : QLabel(parent) {
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Selectable text would take the focus at a click, which belongs in the boxes.
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this, &CopyableLabel::ShowContextMenu);
}

CopyableLabel::~CopyableLabel() = default;

void CopyableLabel::Copy() {
  const QString copied = hasSelectedText() ? selectedText() : text();
  if (copied.isEmpty()) {
    return;
  }
  QGuiApplication::clipboard()->setText(copied);
  emit Copied(copied);
}

void CopyableLabel::AnswerCopyIn(QLineEdit& box) { box.installEventFilter(this); }

bool CopyableLabel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    const auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != nullptr && !box->hasSelectedText() && !text().isEmpty()) {
      Copy();
      return true;
    }
  }
  return QLabel::eventFilter(watched, event);
}

void CopyableLabel::ShowContextMenu(const QPoint& at) {
  QMenu menu(this);
  QAction* copy = menu.addAction(u"コピー(&C)"_s);
  copy->setEnabled(!text().isEmpty());
  connect(copy, &QAction::triggered, this, &CopyableLabel::Copy);
  menu.exec(mapToGlobal(at));
}

}  // namespace gui
