#include "convert/sample_copies.h"

#include <algorithm>
#include <utility>

#include "text/name_text.h"

namespace kitvane {
namespace {

// Enough to keep the copying threads busy while the asking one opens the next samples; each waiting copy
// holds one open file.
constexpr std::size_t kMostWaitingCopies = 32;
constexpr int kCopiers = 2;

}  // namespace

SampleCopies::SampleCopies(RerunIndex* index) : index_(index) {}

SampleCopies::~SampleCopies() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    workWaiting_.notify_all();
    for (std::thread& copier : copiers_)
        copier.join();
    ForgetFailedCopies();  // those of a stage that ended early, whose failures were never listed
}

void SampleCopies::ForgetFailedCopies() {
    if (index_ == nullptr)
        return;
    for (const Failure& failure : failures_)
        index_->Forget(failure.destination);
}

void SampleCopies::Copy(std::unique_ptr<platform::InputStream> source, const std::string& sourcePath,
                        const std::string& destination, PassedOverSample ifFailed, Mode mode) {
    // The threads start with the first copy: a rerun that copies nothing starts none.
    if (copiers_.empty()) {
        for (int copier = 0; copier < kCopiers; ++copier)
            copiers_.emplace_back([this] { CopyUntilClosed(); });
    }
    sourceByDestination_[destination] = sourcePath;
    destinationByFoldedName_.emplace(UpperCasedAscii(destination), destination);
    std::unique_lock<std::mutex> lock(mutex_);
    copyDone_.wait(lock, [this] { return waiting_.size() < kMostWaitingCopies; });
    ifFailed.reason = PassedOverReason::NotCopied;
    waiting_.push_back({std::move(source), destination, mode, std::move(ifFailed), asked_++});
    lock.unlock();
    workWaiting_.notify_one();
}

const std::string* SampleCopies::SourceCopiedTo(const std::string& destination) const {
    const auto found = sourceByDestination_.find(destination);
    return found == sourceByDestination_.end() ? nullptr : &found->second;
}

bool SampleCopies::CopiedToCaseVariantOf(const std::string& destination) const {
    const auto found = destinationByFoldedName_.find(UpperCasedAscii(destination));
    return found != destinationByFoldedName_.end() && found->second != destination;
}

void SampleCopies::WaitForAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    copyDone_.wait(lock, [this] { return waiting_.empty() && copying_ == 0; });
}

void SampleCopies::MoveFailuresTo(PassedOverList& list) {
    WaitForAll();
    const std::lock_guard<std::mutex> lock(mutex_);
    std::sort(failures_.begin(), failures_.end(),
              [](const Failure& a, const Failure& b) { return a.order < b.order; });
    ForgetFailedCopies();
    for (Failure& failure : failures_)
        list.push_back(std::move(failure.sample));
    failures_.clear();
}

// A copying thread: takes the copies in the order asked, until closed with nothing left. The asking
// thread is woken only when it may be waiting: for room in a full queue, or for the last copy.
void SampleCopies::CopyUntilClosed() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        workWaiting_.wait(lock, [this] { return !waiting_.empty() || closing_; });
        if (waiting_.empty())
            return;
        const bool wasFull = waiting_.size() == kMostWaitingCopies;
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        ++copying_;
        lock.unlock();
        if (wasFull)
            copyDone_.notify_one();
        const bool copied = job.mode == Mode::Replace ? platform::CopyStreamReplacing(*job.source, job.destination)
                                                      : platform::CopyStreamNoReplace(*job.source, job.destination);
        job.source.reset();  // closes the file before the next copy opens its own
        lock.lock();
        if (!copied)
            failures_.push_back({job.order, std::move(job.ifFailed), job.destination});
        --copying_;
        if (waiting_.empty() && copying_ == 0)
            copyDone_.notify_all();
    }
}

}  // namespace kitvane
