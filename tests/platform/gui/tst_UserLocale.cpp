#include <QCoreApplication>
#include <QTest>

#include "platform/gui/UserLocale.h"
#include "platform/runtime/NumberText.h"

class tst_UserLocale : public QObject {
  Q_OBJECT

 private slots:
  void readsTheSignsOfTheUsersLocale();
};

void tst_UserLocale::readsTheSignsOfTheUsersLocale() {
  gui::ReadUserNumberSigns();
  QCOMPARE(QChar(runtime::UserNumberSigns().Decimal), QChar(u','));
  QCOMPARE(QChar(runtime::UserNumberSigns().Grouping), QChar(u'.'));
}

// The user's locale is read from the environment once, before the application exists.
int main(int argc, char** argv) {
  qputenv("LC_ALL", "de_DE.UTF-8");
  qputenv("LC_NUMERIC", "de_DE.UTF-8");
  qputenv("LANG", "de_DE.UTF-8");
  QCoreApplication app(argc, argv);
  tst_UserLocale test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_UserLocale.moc"
