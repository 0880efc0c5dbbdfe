/*
 * Turns an in-memory WAVE into sound through one cached QSoundEffect, whose temporary file lives
 * as long as the effect does; playing the same wave again reuses both.
 */
#include "notices/ui/NotificationPlayer.h"

#ifdef TRELVANTO_HAVE_MULTIMEDIA
#include <QDir>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#endif

namespace trelvanto::notices::ui {

struct NotificationPlayer::Impl {
#ifdef TRELVANTO_HAVE_MULTIMEDIA
    QByteArray loaded;
    std::unique_ptr<QTemporaryFile> file;
    std::unique_ptr<QSoundEffect> effect;
#endif
};

NotificationPlayer::NotificationPlayer(QObject* parent)
    : QObject(parent), impl_(std::make_unique<Impl>()) {}

NotificationPlayer::~NotificationPlayer() = default;

// Decided when the program is built, not by looking for an audio device.
bool NotificationPlayer::available() {
#ifdef TRELVANTO_HAVE_MULTIMEDIA
    return true;
#else
    return false;
#endif
}

void NotificationPlayer::play(const QByteArray& wave) {
    if (wave.isEmpty())
        return;
#ifdef TRELVANTO_HAVE_MULTIMEDIA
    // The sound effect plays from a file: the wave is written once into a temporary one.
    if (impl_->loaded != wave || !impl_->effect) {
        auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                     QStringLiteral("/trelvanto-XXXXXX.wav"));
        // A failed write returns before anything is replaced, so the previous sound and `loaded`
        // stay as they were and the next call tries again.
        if (!file->open() || file->write(wave) != wave.size() || !file->flush())
            return;
        // Assigning the new effect destroys the old one first, and only then does the move below
        // free the old temporary file it was reading.
        impl_->effect = std::make_unique<QSoundEffect>();
        impl_->effect->setSource(QUrl::fromLocalFile(file->fileName()));
        impl_->file = std::move(file);
        impl_->loaded = wave;
    }
    impl_->effect->play();
#endif
}

} // namespace trelvanto::notices::ui
