#include <QCoreApplication>
#include <QTest>

#include "GermanNumberSigns.h"
#include "platform/gui/services/UserLocale.h"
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

int main(int argc, char** argv) {
  const testing_support::GermanNumberSigns german;
  QCoreApplication app(argc, argv);
  tst_UserLocale test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_UserLocale.moc"
