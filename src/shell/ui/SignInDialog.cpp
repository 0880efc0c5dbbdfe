/*
 * Builds the fixed-size sign-in dialog and leaves its rules to SignInForm. The constructor lays
 * out the controls and draws the built-in picture. The first show fills them from form_.show() and
 * may replace the picture with a fetched one. done() turns an accepted close into one sign-in
 * attempt and, unless the attempt keeps the dialog open, hands the boxes to form_.close() before
 * closing. Enter in the fields moves focus on instead of pressing the default button.
 */
#include "shell/ui/SignInDialog.h"

#include "common/ui/WaitWindow.h"
#include "shell/Properties.h"
#include "shell/RemoteSupport.h"
#include "shell/SignIn.h"
#include "shell/SignInPicture.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace trelvanto::shell {

namespace {

// Dialog size and picture band height; builtInPicture draws at kWidth by kPictureHeight, so its
// picture fills the band without scaling.
constexpr int kWidth = 370;
constexpr int kHeight = 463;
constexpr int kPictureHeight = 190;

QLabel* link(const QString& name, const QString& caption, QWidget* parent) {
    // The href is the object name; the handlers connected to linkActivated ignore it.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(name, caption), parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

TfrmGirisEkrani::TfrmGirisEkrani(SignInForm& form, const TProperties& properties,
                                 Interaction& interaction, ui::TfrmPreloader* waitWindow,
                                 std::function<void()> portKontrol, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      form_(form), properties_(properties), interaction_(interaction), waitWindow_(waitWindow),
      portKontrol_(std::move(portKontrol)) {
    // A tool-window look, kept a plain dialog so that it shows on the taskbar.
    setObjectName(QStringLiteral("frmGirisEkrani"));
    setWindowTitle(QStringLiteral("Giriş"));
    setModal(true);
    setFixedSize(kWidth, kHeight);

    imageLogo_ = new QLabel(this);
    imageLogo_->setObjectName(QStringLiteral("ImageLogo"));
    // Scaled contents stretch any fetched picture to the band, whatever its own size.
    imageLogo_->setScaledContents(true);
    imageLogo_->setFixedHeight(kPictureHeight);

    lblVersiyon_ = new QLabel(this);
    lblVersiyon_->setObjectName(QStringLiteral("lblVersiyon"));
    lblTerminal_ = new QLabel(this);
    lblTerminal_->setObjectName(QStringLiteral("lblTerminal"));

    edtKullaniciKodu_ = new QLineEdit(this);
    edtKullaniciKodu_->setObjectName(QStringLiteral("edtKullaniciKodu"));
    edtKullaniciSifre_ = new QLineEdit(this);
    edtKullaniciSifre_->setObjectName(QStringLiteral("edtKullaniciSifre"));
    edtKullaniciSifre_->setEchoMode(QLineEdit::Password);
    edtKullaniciSifre_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    chkSifre_ = new QCheckBox(QStringLiteral("Şifremi Hatırla"), this);
    chkSifre_->setObjectName(QStringLiteral("chkSifre"));
    chkLocal_ = new QCheckBox(QStringLiteral("Local"), this);
    chkLocal_->setObjectName(QStringLiteral("chkLocal"));
    // Set again on first show from the form state; this value only covers the time before that.
    chkLocal_->setVisible(form_.girisModu() == kRepresentativeSignIn);

    btnEvet_ = new QPushButton(QStringLiteral("Giriş"), this);
    btnEvet_->setObjectName(QStringLiteral("btnEvet"));
    btnEvet_->setDefault(true);
    btnHayir_ = new QPushButton(QStringLiteral("Vazgeç"), this);
    btnHayir_->setObjectName(QStringLiteral("btnHayir"));
    connect(btnEvet_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHayir_, &QPushButton::clicked, this, &QDialog::reject);

    QLabel* lnkPortKontrol =
        link(QStringLiteral("lnkPortKontrol"), QStringLiteral("Port Kontrol"), this);
    QLabel* lnkYardim = link(QStringLiteral("lnkYardim"), QStringLiteral("Yardım"), this);
    // An empty std::function means no port-check dialog was given, so the link does nothing.
    connect(lnkPortKontrol, &QLabel::linkActivated, this, [this] {
        if (portKontrol_) {
            portKontrol_();
        }
    });
    connect(lnkYardim, &QLabel::linkActivated, this, [this] { startRemoteSupport(); });

    auto* labels = new QHBoxLayout;
    labels->addWidget(lblVersiyon_);
    labels->addStretch(1);
    labels->addWidget(lblTerminal_);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Kodu"), edtKullaniciKodu_);
    fields->addRow(QStringLiteral("Kullanıcı Şifresi"), edtKullaniciSifre_);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chkSifre_);
    boxes->addStretch(1);
    boxes->addWidget(chkLocal_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnEvet_);
    buttons->addWidget(btnHayir_);

    auto* links = new QHBoxLayout;
    links->addWidget(lnkPortKontrol);
    links->addStretch(1);
    links->addWidget(lnkYardim);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 12);
    body->addLayout(labels);
    body->addSpacing(6);
    body->addLayout(fields);
    body->addLayout(boxes);
    body->addStretch(1);
    body->addLayout(buttons);
    body->addLayout(links);

    auto* root = new QVBoxLayout(this);
    // No outer margin, so the picture spans the dialog edge to edge; the body's margins inset the
    // fields instead.
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(imageLogo_);
    root->addLayout(body, 1);

    setTabOrder(edtKullaniciKodu_, edtKullaniciSifre_);
    setTabOrder(edtKullaniciSifre_, chkSifre_);
    setTabOrder(chkSifre_, chkLocal_);
    setTabOrder(chkLocal_, btnEvet_);
    setTabOrder(btnEvet_, btnHayir_);
    // Only the edits and check boxes get eventFilter's Enter handling; the buttons do not, so
    // Enter on them keeps its usual effect.
    for (QWidget* w :
         {static_cast<QWidget*>(edtKullaniciKodu_), static_cast<QWidget*>(edtKullaniciSifre_),
          static_cast<QWidget*>(chkSifre_), static_cast<QWidget*>(chkLocal_)}) {
        w->installEventFilter(this);
    }
    // Shown at once; showPicture on the first show may replace it.
    imageLogo_->setPixmap(builtInPicture());
}

void TfrmGirisEkrani::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Fills the controls once only; later shows keep whatever the user typed.
    if (shown_) {
        return;
    }
    shown_ = true;
    const SignInFormState state = form_.show();
    lblVersiyon_->setText(state.versionLabel);
    lblTerminal_->setText(state.terminalLabel);
    chkLocal_->setVisible(state.localVisible);
    edtKullaniciKodu_->setText(state.kullaniciKodu);
    edtKullaniciSifre_->setText(state.kullaniciSifre);
    chkLocal_->setChecked(state.local);
    chkSifre_->setChecked(state.sifreHatirla);
    showPicture();
    (state.kullaniciKodu.isEmpty() ? edtKullaniciKodu_ : edtKullaniciSifre_)->setFocus();
}

void TfrmGirisEkrani::done(int result) {
    // An accept that arrives while an attempt is still running skips a new attempt and closes with
    // the result as given.
    if (result == QDialog::Accepted && !form_.attempting()) {
        std::optional<SignInOutcome> outcome;
        {
            const ui::WaitScope wait(waitWindow_);
            outcome = form_.attempt(edtKullaniciKodu_->text(), edtKullaniciSifre_->text(),
                                    chkLocal_->isChecked());
        }
        // With no outcome the result stays Accepted.
        if (outcome) {
            if (!outcome->message.isEmpty()) {
                interaction_.inform(outcome->kind, outcome->message);
            }
            // Returning here skips form_.close and QDialog::done, so the dialog stays open with
            // the password selected for retyping.
            if (outcome->dialogStaysOpen) {
                edtKullaniciSifre_->setFocus();
                edtKullaniciSifre_->selectAll();
                return;
            }
            // An attempt that ran closes as Accepted only when it opened a session; every other
            // outcome becomes Rejected.
            result = outcome->sessionOpen ? QDialog::Accepted : QDialog::Rejected;
        }
    }
    // Reached by Giriş after its attempt, by Vazgeç and by the window's close button alike, always
    // before the base class closes.
    form_.close(edtKullaniciKodu_->text(), edtKullaniciSifre_->text(), chkLocal_->isChecked(),
                chkSifre_->isChecked());
    QDialog::done(result);
}

bool TfrmGirisEkrani::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a plain Return or Enter is taken; with any modifier the key passes on to the
        // widget.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::NoModifier) {
            // Moves along the tab order set in the constructor, so Enter in the user code goes to
            // the password. Consuming the event keeps the default Giriş button from firing.
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmGirisEkrani::showPicture() {
    const QString file = fetchSignInPicture(properties_);
    // An empty path means no picture was fetched; the built-in one stays.
    if (file.isEmpty()) {
        return;
    }
    QPixmap picture;
    // A file that fails to load also leaves the built-in picture in place.
    if (picture.load(file)) {
        imageLogo_->setPixmap(picture);
    }
}

QPixmap TfrmGirisEkrani::builtInPicture() const {
    QPixmap picture(kWidth, kPictureHeight);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, kPictureHeight);
    // Top-to-bottom gradient between the two name-bar colours, each converted from its Windows
    // colour value by windowsColourToRgb.
    gradient.setColorAt(0, QColor::fromRgb(windowsColourToRgb(properties_.P_NameBarColorStar)));
    gradient.setColorAt(1, QColor::fromRgb(windowsColourToRgb(properties_.P_NameBarColorStop)));
    painter.fillRect(picture.rect(), gradient);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(26);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(windowsColourToRgb(properties_.P_NameBarTextColor)));
    // The brand name, centred in 26-point bold over the whole band.
    painter.drawText(picture.rect(), Qt::AlignCenter, properties_.CompanyBr);
    return picture;
}

void TfrmGirisEkrani::startRemoteSupport() {
    // The one in the program's folder; a failure is not reported here.
    QProcess::startDetached(remoteSupportProgram(), {});
}

} // namespace trelvanto::shell
