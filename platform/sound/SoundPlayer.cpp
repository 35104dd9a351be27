#include "platform/sound/SoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <map>

#include "platform/sys/Sound.h"

namespace {

// One effect per file, kept loaded: the reminder plays the same file again and again.
std::map<QString, QSoundEffect*>& effects() {
    static std::map<QString, QSoundEffect*> m;
    return m;
}

BOOL playFile(const SoundRequest& r) {
    if (!(r.flags & SND_FILENAME)) return FALSE;  // the programs play files only
    QString name = QString::fromUtf8(r.sound.GetString());
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile()) return FALSE;
    if (QMediaDevices::defaultAudioOutput().isNull()) return FALSE;  // no sound device
    const QString path = info.absoluteFilePath();
    QSoundEffect*& effect = effects()[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Error) return FALSE;
    // Loading is asynchronous; a play asked for before it ends starts once the file is loaded.
    effect->play();
    return TRUE;
}

}  // namespace

void InstallSoundPlayer() {
    SetSoundHandler(playFile);
}

void RemoveSoundPlayer() {
    SetSoundHandler(nullptr);
    for (auto& e : effects()) delete e.second;
    effects().clear();
}
