// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#include "platform/gui/widgets/CopyableLabel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace gui {

CopyableLabel::CopyableLabel(QWidget* parent) : QLabel(parent) {
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Selectable text would take the focus at a click, which belongs in the boxes.
  setFocusPolicy(Qt::NoFocus);
  // A label without the focus draws its selection in the inactive colours, which Windows makes
  // the face's own: a selection there did not show at all.
  QPalette selection = palette();
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    selection.setColor(QPalette::Inactive, role, selection.color(QPalette::Active, role));
  }
  setPalette(selection);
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
