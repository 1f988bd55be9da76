#include "export/ExportExecutor.h"

#include <oneapi/tbb/parallel_for_each.h>
#include <oneapi/tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "export/ExportProgressReporter.h"
#include "export/ExportRenderPool.h"
#include "export/IconExporter.h"
#include "model/AtomicFile.h"
#include "model/FileError.h"
#include "render/PNGEncodingBuffers.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::string_view bytesText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The export's working memory goes back to the system when it ends, however
// it ends: the bitmaps' pooled pixels and the encoders' buffers (sized for
// the largest image). What the allocator keeps of the rest (some 25 MB after
// an eight-thread export) it hands to the next export: trimmed, every export
// faulted those pages in afresh, a seventh of an eight-thread export's time.
struct ExportMemoryRelease {
  ExportMemoryRelease() = default;
  ExportMemoryRelease(const ExportMemoryRelease&) = delete;
  ExportMemoryRelease& operator=(const ExportMemoryRelease&) = delete;
  ~ExportMemoryRelease() { releasePNGEncodingBuffers(); }
  PixelBufferPool::Retention pixels;
};

// Flushes the files to the disk on threads of their own: a flush waits on
// the disk, and on the task scheduler's threads it kept them from the
// package checks running alongside.
void flushToDiskSideBySide(const std::vector<fs::path>& files) {
  constexpr std::size_t threadCount = 8;
  std::atomic<std::size_t> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  auto flushNext = [&] {
    for (std::size_t i; (i = next++) < files.size();) {
      try {
        flushToDisk(files[i]);
      } catch (...) {
        std::lock_guard guard(failureLock);
        if (!failure) failure = std::current_exception();
        next = files.size();
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    try {
      for (std::size_t t = 1; t < std::min(threadCount, files.size()); ++t)
        threads.emplace_back(flushNext);
    } catch (const std::system_error&) {
      // Fewer threads, or this one alone, flush the rest.
    }
    flushNext();
  }
  if (failure) std::rethrow_exception(failure);
}

// The renders whose bytes a step reads.
std::vector<ExportPlan::RenderIndex> rendersReadBy(const ExportPlan::Step& step) {
  if (const auto* render = std::get_if<ExportPlan::Render>(&step)) return {render->index};
  const auto* write = std::get_if<ExportPlan::WriteFile>(&step);
  if (!write) return {};
  if (const auto* index = std::get_if<ExportPlan::RenderIndex>(&write->content)) return {*index};
  if (const auto* container = std::get_if<ExportPlan::Assembled>(&write->content))
    return container->parts;
  return {};
}

}  // namespace

std::int64_t ExportExecutor::run(const ExportPlan& plan, const fs::path& packageFolder,
                                 const PackageCheck& check) {
  std::optional<ExportMemoryRelease> memory(std::in_place);
  // Renders are pure functions of their requests, so each result depends on
  // nothing but its own request, whenever and on whichever thread it is made.
  std::optional<ExportRenderPool> rendered(std::in_place, plan.renders());
  std::int64_t files = 0;
  std::vector<WrittenFile> writtenFiles;
  // Files reach the disk together at the end: one flush each, all at once,
  // in place of a wait behind every single write. Nothing is visible to
  // anyone before the finished package is moved into place.
  std::vector<fs::path> written;
  std::set<fs::path> folders{packageFolder};
  // Each render's bytes go after the last step that reads them.
  std::vector<std::size_t> lastReader(plan.renders().size(), 0);
  for (std::size_t k = 0; k < plan.steps().size(); ++k)
    for (const auto index : rendersReadBy(plan.steps()[k])) lastReader.at(index) = k;

  for (std::size_t k = 0; k < plan.steps().size(); ++k) {
    const auto& step = plan.steps()[k];
    ExportProgressReporter::checkCancellation();
    std::visit(
        Overloaded{
            [](const ExportPlan::BeginStage& s) {
              if (auto* reporter = ExportProgressReporter::current()) reporter->beginStage(s.stage);
            },
            [&](const ExportPlan::CreateFolder& s) {
              const auto folder = packageFolder / s.folder;
              std::error_code error;
              fs::create_directories(folder, error);
              if (error)
                throw FileError(FileError::Code::writeUnknown, folder.filename().string(),
                                error.value());
            },
            [&](const ExportPlan::Render& s) { rendered->pngData(s.index); },
            [](const ExportPlan::Report& s) {
              if (auto* reporter = ExportProgressReporter::current())
                reporter->advance(s.detail, s.units);
            },
            [&](const ExportPlan::WriteFile& s) {
              const auto file = packageFolder / s.file;
              std::vector<std::uint8_t> assembled;  // a container's bytes, kept until written
              std::string_view data;
              if (const auto* text = std::get_if<std::string>(&s.content)) {
                data = *text;
              } else if (const auto* index = std::get_if<ExportPlan::RenderIndex>(&s.content)) {
                data = bytesText(rendered->pngData(*index));
              } else {
                const auto& container = std::get<ExportPlan::Assembled>(s.content);
                std::vector<std::span<const std::uint8_t>> parts;
                for (const auto part : container.parts) parts.push_back(rendered->pngData(part));
                assembled = container.assemble(parts);
                data = bytesText(assembled);
              }
              if (s.reportsProgress)
                IconExporter::writeFile(data, file, Durability::deferred);
              else
                writeFileAtomically(file, data, 0666, Durability::deferred);
              written.push_back(file);
              if (check)
                writtenFiles.push_back(WrittenFile::of(
                    s.file, {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()}));
              // Every folder from the file's up to the package names something new.
              for (auto folder = file.parent_path();
                   folder != packageFolder && folders.insert(folder).second;
                   folder = folder.parent_path()) {
              }
              ++files;
            },
            [&](const ExportPlan::Check& s) { s.run(packageFolder); },
        },
        step);
    for (const auto index : rendersReadBy(step))
      if (lastReader[index] == k) rendered->release(index);
  }
  // Every image is written: the render threads end and their images go.
  rendered.reset();

  // What is left goes side by side: the flush waits on the disk, the check
  // reads the files back from the cache, and giving back memory is the
  // system's work. One after the other they took a third of an eight-thread
  // export.
  tbb::task_group alongside;
  alongside.run([&] {
    flushToDiskSideBySide(written);
    // The folders last: their entries name the renamed files.
    tbb::parallel_for_each(folders.begin(), folders.end(), flushToDisk);
  });
  alongside.run([&] { memory.reset(); });
  try {
    if (check) check(writtenFiles);
  } catch (...) {
    alongside.wait();
    throw;
  }
  alongside.wait();
  return files;
}

}  // namespace pictova
