// Samples played for real: Debian's PulseAudio, started by the test on a socket of its own with one null
// sink, receives every frame of a 16-bit and of a 24-bit sample, as the monitor of that sink records them
// with parec, a new sample stopping the one before; a server that goes away is reported and the next one
// serves; and with no server behind the socket the window says so and stays up.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "events/dialog_template.h"
#include "events/sample_playing.h"
#include "platform/path_text.h"
#include "tests/support/temp_folder.h"
#include "tests/window/window_test_support.h"
#include "window/sample_player.h"

namespace kitvane {
namespace {

namespace c = control;
using testing::TempFolder;

constexpr int kRate = 48000;
// Waits bound a test that fails; a test that passes never reaches them.
constexpr int kPatienceMilliseconds = 20000;

// Polls until done says so, letting the window's events run; false when patience ran out first.
bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!waited.hasExpired(kPatienceMilliseconds)) {
        if (done())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    return done();
}

// PulseAudio of the test's own: its socket, runtime and state folders below a temporary folder, one null
// sink at 48 kHz 16-bit stereo, anonymous clients. The sink never rewinds: a new stream would otherwise
// be played over the last few milliseconds of silence that its monitor has already sent to the recording. It refuses nothing as root: without --system it only
// warns. Clients reach it through PULSE_SERVER, and autospawn is off for every client of the test.
class SoundServer {
public:
    explicit SoundServer(const TempFolder& folder)
        : socket_(platform::ToNativePath(folder.PathOf("pulse.socket"))) {
        const std::string home = platform::ToNativePath(folder.MakeFolder("home"));
        const std::string runtime = platform::ToNativePath(folder.MakeFolder("runtime"));
        const std::string clientConfig = platform::ToNativePath(folder.WriteFile("client.conf", "autospawn = no\n"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", QString::fromStdString(home));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        environment.insert("PULSE_RUNTIME_PATH", QString::fromStdString(runtime + "/pulse"));
        environment.insert("PULSE_STATE_PATH", QString::fromStdString(home + "/state"));
        server_.setProcessEnvironment(environment);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start("pulseaudio",
                      {"--daemonize=no", "-n", "--use-pid-file=no", "--exit-idle-time=-1", "--disallow-exit",
                       "--disable-shm=yes", "--log-target=stderr", "--log-level=error",
                       "-L", QString("module-null-sink sink_name=kitvane rate=%1 channels=2 format=s16le norewinds=1").arg(kRate),
                       "-L", QString("module-native-protocol-unix auth-anonymous=1 socket=%1")
                                 .arg(QString::fromStdString(socket_))});
        qputenv("PULSE_CLIENTCONFIG", QByteArray::fromStdString(clientConfig));
        qputenv("PULSE_COOKIE", QByteArray::fromStdString(home + "/cookie"));
        qputenv("PULSE_SERVER", QByteArray::fromStdString(Address()));
    }
    ~SoundServer() {
        server_.terminate();
        if (!server_.waitForFinished(kPatienceMilliseconds))
            server_.kill();
    }

    // Waits for the server's socket; false when the server ended or never made it.
    bool Ready() {
        return server_.waitForStarted(kPatienceMilliseconds) &&
               WaitUntil([&] { return QFileInfo(QString::fromStdString(socket_)).exists() ||
                                      server_.state() == QProcess::NotRunning; }) &&
               server_.state() == QProcess::Running;
    }
    std::string Address() const { return "unix:" + socket_; }

private:
    std::string socket_;
    QProcess server_;
};

// Records what the server's null sink plays, from its monitor, as raw 16-bit stereo frames in a file.
class SinkRecording {
public:
    explicit SinkRecording(const std::string& file) : file_(QString::fromStdString(file)) {
        parec_.setStandardOutputFile(file_);
        parec_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        parec_.start("parec", {"--device=kitvane.monitor", "--format=s16le", QString("--rate=%1").arg(kRate),
                               "--channels=2", "--latency-msec=20"});
    }
    ~SinkRecording() {
        parec_.terminate();
        if (!parec_.waitForFinished(kPatienceMilliseconds))
            parec_.kill();
    }

    // The monitor of an idle null sink still delivers silence, so frames in the file show the recording
    // has begun.
    bool Started() {
        return parec_.waitForStarted(kPatienceMilliseconds) && WaitUntil([&] { return QFileInfo(file_).size() > 0; });
    }
    // Waits until the recording holds the frames, in order and unchanged.
    bool Holds(const std::string& frames) {
        return WaitUntil([&] {
            QFile recorded(file_);
            return recorded.open(QIODevice::ReadOnly) && recorded.readAll().toStdString().find(frames) != std::string::npos;
        });
    }

private:
    QString file_;
    QProcess parec_;
};

// A stereo sample at the sink's rate, of values that never repeat near each other and differ from those
// of any other name, written by libsndfile in the format given; returns its 16-bit frames as libsndfile
// reads them.
std::string WriteSample(const std::string& path, int format, int frames = kRate / 4) {
    const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(path));
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(platform::ToNativePath(path).c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    if (file == nullptr)
        return {};
    std::vector<int> samples(static_cast<std::size_t>(frames) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int>(static_cast<std::uint32_t>(i * 2654435761u) ^ seed) / 4;
    sf_writef_int(file, samples.data(), frames);
    sf_close(file);

    file = sf_open(platform::ToNativePath(path).c_str(), SFM_READ, &info);
    std::vector<short> shorts(samples.size());
    sf_readf_short(file, shorts.data(), frames);
    sf_close(file);
    return std::string(reinterpret_cast<const char*>(shorts.data()), shorts.size() * sizeof(short));
}

TEST(SoundServer, Samples16And24BitReachTheServerWhole) {
    TempFolder folder;
    SoundServer server(folder);
    ASSERT_TRUE(server.Ready()) << "pulseaudio did not start";
    SinkRecording recording(platform::ToNativePath(folder.PathOf("recorded.raw")));
    ASSERT_TRUE(recording.Started()) << "parec did not start";

    SamplePlayer player(nullptr);
    std::vector<std::string> reports;
    // Half a minute of a pad that the next sample stops: the player plays one sample at a time, so the
    // next is heard, whole and unmixed, only once this one has stopped.
    const std::string longPad = folder.PathOf("Long Pad.wav");
    const std::string padFrames = WriteSample(longPad, SF_FORMAT_WAV | SF_FORMAT_PCM_24, kRate * 30);
    player.Play(longPad, [&](const std::string& text) { reports.push_back(text); });
    ASSERT_TRUE(recording.Holds(padFrames.substr(0, kRate / 10 * 4))) << "the long sample did not start";
    for (const auto& [name, format] : {std::pair{"Kick 16.wav", SF_FORMAT_PCM_16}, std::pair{"Pad 24.WAV", SF_FORMAT_PCM_24}}) {
        SCOPED_TRACE(name);
        const std::string sample = folder.PathOf(name);
        const std::string frames = WriteSample(sample, SF_FORMAT_WAV | format);
        player.Play(sample, [&](const std::string& text) { reports.push_back(text); });
        EXPECT_TRUE(recording.Holds(frames)) << "the server did not receive the sample's frames";
    }
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Qt's own PulseAudio output kept a server that had gone for the life of the process; this player asks
// anew for each sample.
TEST(SoundServer, AServerThatGoesAwayMidSampleIsToldAndTheNextServerPlays) {
    TempFolder folder;
    std::optional<SoundServer> server(std::in_place, folder);
    ASSERT_TRUE(server->Ready()) << "pulseaudio did not start";
    SamplePlayer player(nullptr);
    std::vector<std::string> reports;
    const auto report = [&](const std::string& text) { reports.push_back(text); };
    {
        SinkRecording recording(platform::ToNativePath(folder.PathOf("first.raw")));
        ASSERT_TRUE(recording.Started()) << "parec did not start";
        const std::string longSample = folder.PathOf("Long Pad.wav");
        const std::string frames = WriteSample(longSample, SF_FORMAT_WAV | SF_FORMAT_PCM_24, kRate * 10);
        player.Play(longSample, report);
        ASSERT_TRUE(recording.Holds(frames.substr(0, kRate / 10 * 4))) << "the sample did not start";
    }
    server.reset();
    EXPECT_TRUE(WaitUntil([&] { return !reports.empty(); }));
    EXPECT_EQ(reports, std::vector<std::string>{kNoSoundOutputText});

    server.emplace(folder);
    ASSERT_TRUE(server->Ready()) << "pulseaudio did not start again";
    SinkRecording recording(platform::ToNativePath(folder.PathOf("second.raw")));
    ASSERT_TRUE(recording.Started()) << "parec did not start";
    const std::string sample = folder.PathOf("Kick.wav");
    const std::string frames = WriteSample(sample, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    player.Play(sample, report);
    EXPECT_TRUE(recording.Holds(frames)) << "the new server did not receive the sample's frames";
    EXPECT_EQ(reports.size(), 1u);
}

TEST(SoundServer, WithoutAServerTheWindowSaysSoAndStaysUp) {
    TempFolder temp;
    qputenv("PULSE_SERVER", QByteArray::fromStdString("unix:" + platform::ToNativePath(temp.PathOf("no server"))));
    testing::WindowDriver driver;
    driver.realSound = true;
    driver.Drop({testing::WriteDemo(temp.Path())});
    driver.ClickRow(c::kMainList, 0);  // Basic Kit
    auto* waves = driver.Control<QListWidget>(c::kWavesList);
    const QPoint centre = waves->visualItemRect(waves->item(0)).center();
    QTest::mouseClick(waves->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(waves->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(WaitUntil([&] { return driver.TextOf(c::kStatus) == kNoSoundOutputText; }))
        << driver.TextOf(c::kStatus).toStdString();

    // Space on the next pad, twice over: still up, still saying so.
    driver.ClickRow(c::kWavesList, 1);
    driver.PressKey(c::kWavesList, Qt::Key_Space);
    driver.PressKey(c::kWavesList, Qt::Key_Space);
    EXPECT_TRUE(WaitUntil([&] { return driver.TextOf(c::kStatus) == kNoSoundOutputText; }));
    EXPECT_TRUE(driver.Window().isVisible());
}

}  // namespace
}  // namespace kitvane
