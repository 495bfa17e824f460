#pragma once
// The copies of one stage's samples, made on threads of their own while the stage goes on measuring
// samples and filling programs, so that a conversion costs about the copy it has to make. Only the bytes
// move to those threads: which name a sample takes is decided where the copy is asked for, in order, as
// before; the copies only ever create files that did not exist.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "convert/passed_over.h"
#include "convert/rerun_index.h"
#include "platform/byte_stream.h"

namespace kitvane {

class SampleCopies {
public:
    // index: the run's rerun index, which vouches for copies of an earlier run and records this one's;
    // null when the run keeps none. The copying threads start with the first copy asked for.
    explicit SampleCopies(RerunIndex* index = nullptr);
    // Waits for every copy asked for, then ends the threads.
    ~SampleCopies();
    SampleCopies(const SampleCopies&) = delete;
    SampleCopies& operator=(const SampleCopies&) = delete;

    // Copies source (the file at sourcePath, opened) to destination without ever replacing a file; the
    // copy appears under its name only when complete, and a copy that fails is passed over and kept as
    // ifFailed, with reason NotCopied, for Failures. Waits while many copies are still to be made, so
    // that few files are open at once.
    // Replace copies over a file an earlier run made from the same sample, which keeps its old bytes
    // until the copy is complete.
    enum class Mode { NoReplace, Replace };
    void Copy(std::unique_ptr<platform::InputStream> source, const std::string& sourcePath,
              const std::string& destination, PassedOverSample ifFailed, Mode mode = Mode::NoReplace);

    RerunIndex* Index() const { return index_; }

    // The file whose copy was asked for under destination, as given, null when none was. Copies asked
    // for are remembered until these copies end, finished or not, so that a later sample of the same
    // name is placed as if the earlier copy were already on the disk.
    const std::string* SourceCopiedTo(const std::string& destination) const;
    // True when a copy was asked for under a name that differs from destination only in the case of its
    // ASCII letters: on a file system that ignores case it is the same file.
    bool CopiedToCaseVariantOf(const std::string& destination) const;

    // Waits until every copy asked for so far is made or has failed.
    void WaitForAll();
    // Waits as WaitForAll does, then moves the copies that failed since the last call to the end of
    // list, in the order they were asked for.
    void MoveFailuresTo(PassedOverList& list);

private:
    struct Job {
        std::unique_ptr<platform::InputStream> source;
        std::string destination;
        Mode mode = Mode::NoReplace;
        PassedOverSample ifFailed;
        std::size_t order = 0;
    };
    struct Failure {
        std::size_t order;
        PassedOverSample sample;
        std::string destination;
    };
    void CopyUntilClosed();
    // The index forgets what this run recorded of the copies that failed: a copy that failed over an
    // earlier one must not vouch for the earlier one's bytes.
    void ForgetFailedCopies();

    RerunIndex* index_;
    std::unordered_map<std::string, std::string> sourceByDestination_;  // used by the asking thread only
    std::unordered_map<std::string, std::string> destinationByFoldedName_;

    std::mutex mutex_;
    std::condition_variable workWaiting_;  // a copy is waiting, or the copies close
    std::condition_variable copyDone_;     // room in the queue, or no copy left
    std::deque<Job> waiting_;
    std::size_t asked_ = 0;
    std::vector<Failure> failures_;
    int copying_ = 0;
    bool closing_ = false;
    std::vector<std::thread> copiers_;
};

}  // namespace kitvane
