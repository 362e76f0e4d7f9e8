// The message text editor's work on every key: the encoding of the whole
// text for the preview, and the whole editor composed and put on the
// window, over messages of growing length.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "editors/field/message_editor.h"
#include "rom/game_data.h"

namespace {

// Sample bank-1 messages joined up to `bytes` bytes.
std::string longMessage(const GameData& gd, size_t bytes) {
  std::string message;
  for (uint32_t i = 1; message.size() < bytes; i = i % listCount(gd.textBank1) + 1) {
    message += listGet(gd.textBank1, i);
  }
  return message.substr(0, bytes);
}

void BM_EncodeEditorText(benchmark::State& state) {
  const GameData& gd = benchSample();
  StringList lines;
  loadEditorText(gd, lines, MESSAGE_EDITOR_WIDTH,
                 longMessage(gd, static_cast<size_t>(state.range(0))));
  for (auto _ : state) {
    std::string bytes = encodeEditorText(gd, lines);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeEditorText)->Arg(256)->Arg(2048)->Arg(16384)->Unit(benchmark::kMicrosecond);

void BM_MessageEditorRedraw(benchmark::State& state) {
  const GameData& gd = benchSample();
  MessageEditor editor;
  initMessageEditor(gd, editor, 13, 3, longMessage(gd, static_cast<size_t>(state.range(0))));
  for (auto _ : state) {
    drawMessageEditor(gd, editor);
    drawEditorCursor(gd, editor);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MessageEditorRedraw)->Arg(256)->Arg(2048)->Arg(16384)->Unit(benchmark::kMillisecond);

}  // namespace
