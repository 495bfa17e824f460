#pragma once
// Plays one sound file at a time through Qt Multimedia, without waiting for it: the window goes on
// while the sound plays, and a new sound replaces the one playing.
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace kitvane {

class SamplePlayer : public QObject {
public:
    explicit SamplePlayer(QObject* parent);

    void Play(const QString& nativePath);

private:
    QMediaPlayer* player_;
    QAudioOutput* output_;
};

}  // namespace kitvane
