#pragma once
// The three values a workstation gets at installation: the sign-in mode, the terminal number and
// the default user code. They come from "Kurulum.ini" beside Ayarlar.ini and from the command
// line, which wins:
//
//   [Kurulum]
//   GirisModu=0        0: representatives and office users sign in here, 1: a customer
//   TerminalNo=1       1 to 12; tells a customer's workstations apart
//   KullaniciKodu=     the user code proposed in the sign-in dialog (may be empty)
//
//   trelvanto --giris-modu 1 --terminal 3 --kullanici 120.01.005   (also --name=value)
//
// A value that is absent everywhere takes its default (mode 0, terminal 1, no user code); a value
// that is present but unusable is an error with a Turkish message, and the program must not start.
#include <QString>
#include <QStringList>

namespace trelvanto::shell {

struct InstallationValues {
    int girisModu = 0;     // 0 representative sign-in, 1 customer sign-in
    int terminalNo = 1;    // 1..12
    QString kullaniciKodu; // default user code, trimmed
};

struct InstallationResult {
    InstallationValues values;
    QString error; // empty when the values are usable
    bool ok() const { return error.isEmpty(); }
};

inline constexpr int MaxTerminalNo = 12;
inline constexpr int MaxUserCodeLength = 35;

// "Kurulum.ini" in the given folder (the folder of Ayarlar.ini).
QString installationFilePath(const QString& settingsFolder);

// Reads the file (a missing file is no error) and then the options in arguments (as given to
// main, the program name first; unrelated arguments are ignored).
InstallationResult loadInstallationValues(const QString& installationFile,
                                          const QStringList& arguments);

} // namespace trelvanto::shell
