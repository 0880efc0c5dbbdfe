/*
 * Shows a modal dialog that checks two TCP ports of one host and lights a green or red lamp for
 * each. Both probes start once, on the first show and only after the window has painted. Each
 * probe's finished signal stores its result in an optional and swaps the visible picture in that
 * row. testsFinished fires once both optionals hold a value, however each test went.
 */
#include "shell/ui/PortCheckDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace trelvanto::shell {

namespace {

// Draws a 28-pixel round lamp: a 24-pixel disc inset by 2, so the 1.5-pixel outline (a darker
// shade of the fill) is not clipped at the edge.
QPixmap lamp(const QColor& colour) {
    QPixmap pixmap(28, 28);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(160), 1.5));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(2, 2, 24, 24));
    return pixmap;
}

QLabel* picture(const QString& name, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(lamp(colour));
    // Hidden until a probe reports, so a row shows no lamp while its test runs.
    label->setVisible(false);
    return label;
}

} // namespace

TfrmTransfer::TfrmTransfer(const PortCheckTargets& targets, QWidget* parent, int timeoutMs)
    : QDialog(parent), targets_(targets), timeoutMs_(timeoutMs) {
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setModal(true);

    auto* servis = new QLabel(QStringLiteral("Servis Port"), this);
    servis->setObjectName(QStringLiteral("lblServisPort"));
    auto* sql = new QLabel(QStringLiteral("SQL Port"), this);
    sql->setObjectName(QStringLiteral("lblSqlPort"));
    const QColor on(0x2E, 0xB8, 0x4B);
    const QColor off(0xD9, 0x3A, 0x2B);
    imgServisOn_ = picture(QStringLiteral("imgServisOn"), on, this);
    imgServisOff_ = picture(QStringLiteral("imgServisOff"), off, this);
    imgSqlOn_ = picture(QStringLiteral("imgSqlOn"), on, this);
    imgSqlOff_ = picture(QStringLiteral("imgSqlOff"), off, this);
    auto* ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->addWidget(servis, 0, 0);
    grid->addWidget(imgServisOn_, 0, 1);
    // On and off pictures share one cell; showOutcome keeps exactly one of them visible once that
    // row's test has finished.
    grid->addWidget(imgServisOff_, 0, 1);
    grid->addWidget(sql, 1, 0);
    grid->addWidget(imgSqlOn_, 1, 1);
    grid->addWidget(imgSqlOff_, 1, 1);
    grid->addWidget(ok, 2, 0, 1, 2, Qt::AlignRight);
    // Keeps the lamp column 32 wide while both pictures are hidden, so the layout does not jump
    // when a lamp appears.
    grid->setColumnMinimumWidth(1, 32);
    setMinimumWidth(220);

    connect(&serviceProbe_, &TcpProbe::finished, this, [this](bool open) {
        serviceOpen_ = open;
        showOutcome(imgServisOn_, imgServisOff_, open);
    });
    connect(&sqlProbe_, &TcpProbe::finished, this, [this](bool open) {
        sqlOpen_ = open;
        showOutcome(imgSqlOn_, imgSqlOff_, open);
    });
}

// Uses the default timeout, since the delegated constructor is called without one.
TfrmTransfer::TfrmTransfer(const TProperties& properties, QWidget* parent)
    : TfrmTransfer(portCheckTargets(properties), parent) {}

void TfrmTransfer::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Stops a second show from starting the probes again.
    if (!started_) {
        started_ = true;
        // Let the window paint first; the tests report back through the event loop.
        QTimer::singleShot(0, this, &TfrmTransfer::startTests);
    }
}

void TfrmTransfer::startTests() {
    serviceProbe_.start(targets_.host, targets_.servicePort, timeoutMs_);
    sqlProbe_.start(targets_.host, targets_.sqlPort, timeoutMs_);
}

void TfrmTransfer::showOutcome(QLabel* on, QLabel* off, bool open) {
    on->setVisible(open);
    off->setVisible(!open);
    // Optionals in boolean context test for a value, so this holds once both tests have reported,
    // open or closed.
    if (serviceOpen_ && sqlOpen_) {
        Q_EMIT testsFinished();
    }
}

} // namespace trelvanto::shell
