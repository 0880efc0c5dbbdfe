/*
 * Synthesises the chime as raw 16-bit samples, then wraps them in a 44-byte RIFF/WAVE header to
 * form a playable in-memory file.
 */
#include "notices/NotificationSound.h"

#include <QDataStream>
#include <QIODevice>
#include <cmath>
#include <numbers>

namespace trelvanto::notices {

QByteArray notificationWave() {
    constexpr int rate = 22050;
    constexpr double toneSeconds = 0.16;
    constexpr double tones[] = {880.0, 1318.5};
    // 22050 × 0.16 gives 3528 samples per tone, so the two tones make 7056 samples, 14112 bytes.
    const int toneSamples = static_cast<int>(rate * toneSeconds);
    QByteArray pcm;
    {
        // The inner scope ends this stream before pcm's size is used for the header.
        QDataStream out(&pcm, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        for (double frequency : tones) {
            for (int i = 0; i < toneSamples; ++i) {
                // A soft attack and decay, so that the tones do not click.
                const double t = static_cast<double>(i) / rate;
                // A linear ramp over the first 200 samples (about 9 ms), then a decay to e^-3,
                // about 5%, by the tone's end.
                const double envelope = std::min(1.0, i / 200.0) * std::exp(-3.0 * t / toneSeconds);
                const double sample =
                    0.45 * envelope * std::sin(2 * std::numbers::pi * frequency * t);
                out << static_cast<qint16>(sample * 32767);
            }
        }
    }
    QByteArray wave;
    QDataStream out(&wave, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << static_cast<quint32>(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    // fmt chunk: size 16, PCM format 1, one channel, the rate, byte rate rate × 2 = 44100, block
    // align 2, 16 bits.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << static_cast<quint32>(pcm.size());
    out.writeRawData(pcm.constData(), static_cast<int>(pcm.size()));
    return wave;
}

} // namespace trelvanto::notices
