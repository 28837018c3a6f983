#include "work/RowBlocks.hpp"

#include "tables/ByteSink.hpp"
#include "tables/ByteSource.hpp"
#include "tables/CsvFormatError.hpp"
#include "work/UsableCores.hpp"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace drainage::cli {

namespace {

// A block's bytes, read by its own reader.
class BlockSource : public ByteSource {
public:
    explicit BlockSource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min(size, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A block's rows, written for the writer to hand on.
class BlockSink : public ByteSink {
public:
    explicit BlockSink(std::string& text) : text_(text) {}
    void Write(std::string_view bytes) override { text_.append(bytes); }

private:
    std::string& text_;
};

// Records cut from the input, and what their rows came to.
struct RowBlock {
    std::string input;
    std::size_t line = 0; // where the first record starts in the file
    std::string output;
    RowTally tally;
    std::optional<CsvFormatError> stop; // the input's first fault, in this block
    std::exception_ptr failure;         // what else stopped the block
    bool done = false;
};

// Works out the rows of a block, each written to `out` and counted in `tally`
// as it comes; raises what stops it.
void WorkBlockInto(const RowBlock& block, const RowContext& context, CsvBlockStart start,
                   RowWork& work, OutputBuffer& out, RowTally& tally) {
    BlockSource source(block.input);
    start.line = block.line;
    CsvReader reader(source, start);
    WorkRows(reader, context, work, out, tally);
}

// Works out the rows of a block into the block, for the writer to hand on.
void WorkBlock(RowBlock& block, const RowContext& context, const CsvBlockStart& start,
               RowWork& work) {
    block.output.clear();
    block.tally = RowTally();
    block.stop.reset();
    block.failure = nullptr;
    try {
        BlockSink sink(block.output);
        OutputBuffer out(sink);
        try {
            WorkBlockInto(block, context, start, work, out, block.tally);
        } catch (const CsvFormatError& error) {
            block.stop = error;
        }
        out.Flush();
    } catch (...) {
        block.failure = std::current_exception();
    }
}

// Hands on what a block came to, in its place; raises what stopped it. A block
// that ran out of memory is worked again here, its rows going straight on, so
// that the batch fails for want of memory only where one thread would.
void Emit(RowBlock& block, const RowContext& context, const CsvBlockStart& start, RowWork& work,
          OutputBuffer& out, RowTally& tally) {
    if (block.failure) {
        try {
            std::rethrow_exception(block.failure);
        } catch (const std::bad_alloc&) {
            std::string().swap(block.output);
            WorkBlockInto(block, context, start, work, out, tally);
            return;
        }
    }
    out.Append(block.output);
    tally.Add(block.tally);
    if (block.stop) {
        throw *block.stop;
    }
}

// The blocks in flight, in their order, with those waiting for a thread; the
// room for more; and how the reading and the writing ended.
class BlockQueue {
public:
    // How many blocks may be in flight at once.
    void Allow(std::size_t blocks) {
        const std::lock_guard lock(mutex_);
        capacity_ = blocks;
    }

    // A block to cut into, once there is room for one; null once the writing
    // has stopped. Raises std::bad_alloc where none can be had with none in
    // flight; with some, there is room for those alone from then on.
    RowBlock* Room() {
        std::unique_lock lock(mutex_);
        for (;;) {
            room_.wait(lock, [this] { return stopped_ || order_.size() < capacity_; });
            if (stopped_) {
                return nullptr;
            }
            if (!spare_.empty()) {
                RowBlock* const block = spare_.back();
                spare_.pop_back();
                return block;
            }
            try {
                all_.reserve(all_.size() + 1);
                all_.push_back(std::make_unique<RowBlock>());
                return all_.back().get();
            } catch (const std::bad_alloc&) {
                if (order_.empty()) {
                    throw;
                }
                capacity_ = order_.size();
            }
        }
    }
    // Fewer blocks in flight from now on, for want of memory: as many as there
    // are; false where there are none.
    bool Fewer() {
        const std::lock_guard lock(mutex_);
        capacity_ = order_.size();
        return capacity_ > 0;
    }
    // A block from Room left as it was.
    void Unused(RowBlock& block) {
        const std::lock_guard lock(mutex_);
        spare_.push_back(&block);
    }
    void Give(RowBlock& block) {
        {
            const std::lock_guard lock(mutex_);
            block.done = false;
            order_.push_back(&block);
            waiting_.push_back(&block);
        }
        given_.notify_one();
    }
    // No block follows those given.
    void Finish() { Set(finished_); }
    // Nothing more is written: the blocks in flight are not wanted.
    void Stop() { Set(stopped_); }

    // The next block waiting; null once none is or will be, or on `stop`.
    RowBlock* Take(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        given_.wait(lock, stop, [this] { return !waiting_.empty() || finished_ || stopped_; });
        if (waiting_.empty() || stopped_ || stop.stop_requested()) {
            return nullptr;
        }
        RowBlock* const block = waiting_.front();
        waiting_.pop_front();
        return block;
    }
    void Done(RowBlock& block) {
        {
            const std::lock_guard lock(mutex_);
            block.done = true;
        }
        done_.notify_one(); // the writer alone waits for a block's end
    }

    // The next block in order, once worked out; null after the last, or on `stop`.
    RowBlock* Next(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, stop, [this] {
            return stopped_ || (order_.empty() ? finished_ : order_.front()->done);
        });
        return order_.empty() || stopped_ || stop.stop_requested() ? nullptr : order_.front();
    }
    // The block Next gave has been handed on: its room is free.
    void Written() {
        {
            const std::lock_guard lock(mutex_);
            spare_.push_back(order_.front());
            order_.pop_front();
        }
        room_.notify_one(); // the reader alone waits for room
    }

private:
    void Set(bool& flag) {
        {
            const std::lock_guard lock(mutex_);
            flag = true;
        }
        room_.notify_all();
        given_.notify_all();
        done_.notify_all();
    }

    std::mutex mutex_;
    // For room for a block, a block given, a block worked out.
    std::condition_variable_any room_;
    std::condition_variable_any given_;
    std::condition_variable_any done_;
    std::size_t capacity_ = 1;
    std::vector<std::unique_ptr<RowBlock>> all_;
    std::deque<RowBlock*> order_;
    std::deque<RowBlock*> waiting_;
    std::vector<RowBlock*> spare_;
    bool finished_ = false;
    bool stopped_ = false;
};

} // namespace

void WorkRowsInBlocks(CsvReader& reader, const RowContext& context, RowWork& work,
                      OutputBuffer& out, RowTally& tally, unsigned jobs, std::size_t blockSize) {
    const CsvBlockStart start{reader.Separator(), 0, reader.Encoding(), reader.EncodingNamed(),
                              context.settings->reader.maxRecordSize};
    blockSize = std::max<std::size_t>(blockSize, 1);
    // A record longer than this (far past any row's length) ends the cutting,
    // and the rest is read here, record by record.
    const std::size_t limit = std::max(4 * blockSize, std::size_t{1} << 20);

    RowBlock first;
    BlockCut firstCut = BlockCut::NoRecordEnd;
    try {
        firstCut = reader.CutBlock(first.input, blockSize, limit, first.line);
    } catch (const std::bad_alloc&) {
        // Not even one block: record by record, as on one thread.
    }
    if (firstCut == BlockCut::End) {
        return;
    }
    if (firstCut == BlockCut::NoRecordEnd) {
        WorkRows(reader, context, work, out, tally);
        return;
    }
    if (reader.Exhausted()) {
        WorkBlockInto(first, context, start, work, out, tally);
        return;
    }

    // More threads than this only take turns on the cores, and each holds blocks.
    jobs = std::min(jobs, 4 * UsableCores());
    BlockQueue queue;
    std::exception_ptr writeFailure;
    // Declared after what they use, so that they are stopped and joined first.
    std::vector<std::unique_ptr<RowWork>> copies;
    std::vector<std::jthread> workers;
    std::jthread writer;
    try {
        while (workers.size() < jobs) {
            copies.push_back(work.Copy());
            workers.emplace_back(
                [&queue, &context, start, copy = copies.back().get()](std::stop_token stop) {
                    while (RowBlock* block = queue.Take(stop)) {
                        WorkBlock(*block, context, start, *copy);
                        queue.Done(*block);
                    }
                });
        }
    } catch (const std::system_error&) {
        // No more threads (a limit on them, or on the address space): on with fewer.
    } catch (const std::bad_alloc&) {
    }
    copies.resize(workers.size());
    // Four blocks in flight for each thread: where one thread is held up (the
    // cores are shared), the others go on for a while before the writer, which
    // waits for its block, holds them up in turn.
    queue.Allow(4 * workers.size() + 4);
    try {
        // Without a worker the writer works each block out itself.
        writer = std::jthread([&, alone = workers.empty()](std::stop_token stop) {
            try {
                for (;;) {
                    if (RowBlock* block = alone ? queue.Take(stop) : nullptr) {
                        WorkBlock(*block, context, start, work);
                        queue.Done(*block);
                    }
                    RowBlock* const next = queue.Next(stop);
                    if (next == nullptr) {
                        break;
                    }
                    Emit(*next, context, start, work, out, tally);
                    queue.Written();
                }
            } catch (...) {
                writeFailure = std::current_exception();
                queue.Stop();
            }
        });
    } catch (const std::exception&) {
    }
    // The first block is worked by a thread too, in a block of the queue's.
    RowBlock* block = nullptr;
    if (writer.joinable()) {
        try {
            block = queue.Room();
        } catch (const std::bad_alloc&) {
            writer.request_stop();
            writer.join();
        }
    }
    if (block == nullptr) {
        // Not even a writer or a block: the rows are worked here, record by record.
        workers.clear();
        WorkBlockInto(first, context, start, work, out, tally);
        WorkRows(reader, context, work, out, tally);
        return;
    }
    std::swap(block->input, first.input);
    block->line = first.line;
    bool tail = false; // records left for WorkRows
    std::exception_ptr readFailure;
    // The next block cut, or null where there is none.
    const auto cutNext = [&]() -> RowBlock* {
        for (;;) {
            RowBlock* const next = queue.Room();
            if (next == nullptr) {
                return nullptr;
            }
            try {
                const BlockCut cut = reader.CutBlock(next->input, blockSize, limit, next->line);
                if (cut == BlockCut::Cut) {
                    return next;
                }
                tail = cut == BlockCut::NoRecordEnd;
            } catch (const std::bad_alloc&) {
                queue.Unused(*next);
                if (queue.Fewer()) {
                    continue;
                }
                readFailure = std::current_exception();
                return nullptr;
            } catch (...) {
                readFailure = std::current_exception();
            }
            queue.Unused(*next);
            return nullptr;
        }
    };
    for (; block != nullptr; block = cutNext()) {
        queue.Give(*block);
    }
    queue.Finish();
    writer.join();
    workers.clear();
    // What stopped the writing came before anything the reading met.
    if (writeFailure) {
        std::rethrow_exception(writeFailure);
    }
    if (readFailure) {
        std::rethrow_exception(readFailure);
    }
    if (tail) {
        WorkRows(reader, context, work, out, tally);
    }
}

} // namespace drainage::cli
