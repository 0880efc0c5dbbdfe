/*
 * Collects the sign-in mode, terminal number and default user code for a workstation. First the
 * Kurulum group of the installation file is read into optional raw texts. Then command-line
 * options overwrite those texts, and finally each value that is present is checked and converted.
 * The first unusable value sets result.error and returns at once; any values checked before it
 * stay in the result.
 */
#include "shell/InstallationValues.h"

#include "shell/LocalSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <optional>

namespace trelvanto::shell {

namespace {

// One installation value as found: absent, or the text given (perhaps empty).
using Raw = std::optional<QString>;

// Absent and empty are kept apart: an absent value keeps its default, while an empty one is still
// checked, and for mode and terminal it is refused.
struct RawValues {
    Raw girisModu;
    Raw terminalNo;
    Raw kullaniciKodu;
};

const QString kModeOption = QStringLiteral("--giris-modu");
const QString kTerminalOption = QStringLiteral("--terminal");
const QString kUserOption = QStringLiteral("--kullanici");

// "--name value" or "--name=value"; the last occurrence wins. An option without a value counts
// as given but empty, which the checks then refuse.
void readArguments(const QStringList& arguments, RawValues& raw) {
    // Index 0 is the program name and is skipped.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        for (auto [name, slot] :
             {std::pair{&kModeOption, &raw.girisModu}, std::pair{&kTerminalOption, &raw.terminalNo},
              std::pair{&kUserOption, &raw.kullaniciKodu}}) {
            if (arg == *name) {
                // A following argument that starts with "--" is another option, not this value.
                // For example "--terminal --kullanici x" leaves terminalNo empty and then reads
                // the user code.
                const bool hasValue =
                    i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(u"--");
                *slot = hasValue ? arguments.at(++i) : QString();
                break;
            }
            // The "=" form takes everything after the sign, so "--terminal=" gives an empty value.
            if (arg.startsWith(*name + u'=')) {
                *slot = arg.mid(name->size() + 1);
                break;
            }
        }
    }
}

} // namespace

QString installationFilePath(const QString& settingsFolder) {
    return settingsFolder + QStringLiteral("/Kurulum.ini");
}

InstallationResult loadInstallationValues(const QString& installationFile,
                                          const QStringList& arguments) {
    InstallationResult result;
    RawValues raw;

    const QFileInfo info(installationFile);
    if (info.exists()) {
        QSettings ini(installationFile, QSettings::IniFormat);
        // A file that exists but cannot be read, or fails to parse, is an error, unlike a missing
        // file.
        if (!info.isReadable() || ini.status() != QSettings::NoError) {
            result.error =
                QStringLiteral("Kurulum dosyası okunamadı: %1").arg(info.absoluteFilePath());
            return result;
        }
        ini.beginGroup(QStringLiteral("Kurulum"));
        auto read = [&ini](const char* key) -> Raw {
            const QString name = QString::fromLatin1(key);
            // A key that is present gives a value even when its text is empty, so that value is
            // validated instead of defaulted.
            return ini.contains(name) ? Raw(iniText(ini.value(name))) : std::nullopt;
        };
        raw.girisModu = read("GirisModu");
        raw.terminalNo = read("TerminalNo");
        raw.kullaniciKodu = read("KullaniciKodu");
    }
    readArguments(arguments, raw);

    if (raw.girisModu) {
        const QString text = raw.girisModu->trimmed();
        // After trimming, only exactly "0" or "1" is accepted; "01" or "2" is refused.
        if (text == QLatin1String("0") || text == QLatin1String("1")) {
            result.values.girisModu = text.toInt();
        } else {
            result.error = QStringLiteral("Kurulum ayarlarındaki giriş modu geçersiz: \"%1\". "
                                          "0 (plasiyer girişi) ya da 1 (müşteri girişi) "
                                          "olmalıdır.")
                               .arg(*raw.girisModu);
            return result;
        }
    }
    if (raw.terminalNo) {
        bool ok = false;
        const int terminal = raw.terminalNo->trimmed().toInt(&ok);
        // toInt fails on empty or non-numeric text. "13" parses but exceeds MaxTerminalNo (12), so
        // it is refused.
        if (!ok || terminal < 1 || terminal > MaxTerminalNo) {
            result.error = QStringLiteral("Kurulum ayarlarındaki terminal numarası geçersiz: "
                                          "\"%1\". 1 ile %2 arasında bir tam sayı olmalıdır.")
                               .arg(*raw.terminalNo)
                               .arg(MaxTerminalNo);
            return result;
        }
        result.values.terminalNo = terminal;
    }
    if (raw.kullaniciKodu) {
        const QString code = raw.kullaniciKodu->trimmed();
        // The length is counted after trimming, in UTF-16 code units; an empty code is accepted.
        if (code.size() > MaxUserCodeLength) {
            result.error = QStringLiteral("Kurulum ayarlarındaki kullanıcı kodu en fazla %1 "
                                          "karakter olabilir: \"%2\".")
                               .arg(MaxUserCodeLength)
                               .arg(code);
            return result;
        }
        result.values.kullaniciKodu = code;
    }
    return result;
}

} // namespace trelvanto::shell
