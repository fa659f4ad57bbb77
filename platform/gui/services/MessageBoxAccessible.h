// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

namespace gui {

// Makes a screen reader read a message box's text with its title, in Japanese too. A box
// stands in the accessibility tree as an alert whose own text is the box's text, besides
// the label that shows it. Orca 48 reads an alert's description, or else the alert's own
// text, or else only labels of three words or more, counted at spaces: a Japanese sentence is
// one word. Orca 43 reads the labels of any length and no text of the alert's, and reads a
// description after them, so a description would be heard twice there; the alert's text is
// heard once by both. Installed once; it stands for every QMessageBox. Not on Windows, whose
// screen readers read a dialog's labels themselves and were not heard with a box as a text.
void ReadMessageBoxesAsText();

}  // namespace gui
