#pragma once

class QCoreApplication;

namespace gui {

// Reads the user's decimal and grouping signs from the platform into the runtime's record.
// Called once at start-up.
void ReadUserNumberSigns();

// Loads Qt's own Japanese texts (standard buttons such as はい / いいえ) into the application.
void LoadJapaneseQtTranslation(QCoreApplication& app);

}  // namespace gui
