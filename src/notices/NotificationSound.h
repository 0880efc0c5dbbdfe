#pragma once
// The notification sound of office users (BildirimSesi): a short two-tone chime as a WAVE file
// in memory (16-bit mono PCM, 22050 Hz), made once at start-up.
#include <QByteArray>

namespace trelvanto::notices {

QByteArray notificationWave();

} // namespace trelvanto::notices
