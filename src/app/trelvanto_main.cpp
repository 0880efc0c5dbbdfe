// The Trelvanto client: one process, one main window.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Trelvanto"));
    QApplication::setApplicationVersion(QStringLiteral(TRELVANTO_VERSION));
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmListeMain"));
    window.setWindowTitle(QStringLiteral("Trelvanto"));
    window.showMaximized();
    return QApplication::exec();
}
