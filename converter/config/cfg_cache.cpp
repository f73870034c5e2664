#include "config/cfg_cache.h"

#include <sstream>

#include "config/search.h"
#include "state/config.h"

namespace {

// Sends what is written to a stream into a string while it lives; the text is
// passed on to the stream when the capture ends, also when a fatal error
// passes through.
class StreamCapture {
 public:
  explicit StreamCapture(std::ostream& stream) : stream_(stream), saved_(stream.rdbuf(buffer_.rdbuf())) {}
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;
  ~StreamCapture() {
    stream_.rdbuf(saved_);
    stream_ << buffer_.str();
  }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostream& stream_;
  std::ostringstream buffer_;
  std::streambuf* saved_;
};

}  // namespace

bool LoadCfgOnce(CoreState& q, CfgFileCache& cache, const std::string& name, std::string& text) {
  if (cache.loaded) {
    // Only -D writes a search trace; most lookups have nothing to repeat.
    if (!cache.search_trace.empty()) q.fStd << cache.search_trace;
    return false;
  }
  {
    StreamCapture capture(q.fStd);
    text = open_cfg(q, name);
    cache.search_trace = capture.text();
  }
  cache.loaded = true;
  return true;
}
