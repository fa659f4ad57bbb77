// SPDX-FileCopyrightText: 2026 The Veltano developers
// SPDX-License-Identifier: MIT
#pragma once

class QCoreApplication;

namespace gui {

// Loads Qt's own Japanese texts (standard buttons such as はい / いいえ) into the application.
// Returns false when Qt's translation is not installed; the buttons then read in English.
bool LoadJapaneseQtTranslation(QCoreApplication& app);

}  // namespace gui
