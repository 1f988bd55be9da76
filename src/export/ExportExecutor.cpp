#include "export/ExportExecutor.h"

#include <optional>
#include <vector>

#include "export/ExportProgressReporter.h"
#include "export/ExportRenderPool.h"
#include "export/IconExporter.h"
#include "model/AtomicFile.h"
#include "model/FileError.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

std::string_view bytesText(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::int64_t ExportExecutor::run(const ExportPlan& plan, const fs::path& packageFolder) {
  // Renders are pure functions of their requests, so each result depends on
  // nothing but its own request, whenever and on whichever thread it is made.
  ExportRenderPool rendered(plan.renders());
  std::int64_t files = 0;

  for (const auto& step : plan.steps()) {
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
            [&](const ExportPlan::Render& s) {
              rendered.pngData(s.index);
            },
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
                data = bytesText(rendered.pngData(*index));
              } else {
                const auto& container = std::get<ExportPlan::Assembled>(s.content);
                std::vector<std::span<const std::uint8_t>> parts;
                for (const auto part : container.parts) parts.push_back(rendered.pngData(part));
                assembled = container.assemble(parts);
                data = bytesText(assembled);
              }
              if (s.reportsProgress)
                IconExporter::writeFile(data, file);
              else
                writeFileAtomically(file, data);
              ++files;
            },
            [&](const ExportPlan::Check& s) { s.run(packageFolder); },
        },
        step);
  }
  return files;
}

}  // namespace pictova
