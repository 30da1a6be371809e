#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE/MT (2017)"));
    QApplication::setApplicationVersion(QStringLiteral(APLIC_VERSAO));
    return 0;
}
