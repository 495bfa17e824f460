#include "window/sample_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace kitvane {

SamplePlayer::SamplePlayer(QObject* parent)
    : QObject(parent), player_(new QMediaPlayer(this)), output_(new QAudioOutput(this)) {
    player_->setAudioOutput(output_);
}

void SamplePlayer::Play(const QString& nativePath) {
    player_->stop();
    player_->setSource(QUrl::fromLocalFile(nativePath));
    player_->play();
}

}  // namespace kitvane
