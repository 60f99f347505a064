/*
 * Decodes a clip with two independent GStreamer pipelines, so that a failure of the sound leaves
 * the pictures running. The constructor starts both, and the other methods look at what has
 * arrived so far, which means the caller has to ask again each frame. Pictures pass one by one
 * through a single waiting sample that ready, frameAt and ended share. Errors and the end of the
 * sound track are read from the pipelines' buses when error or sound is called.
 */
#include "engine/video/VideoDecoder.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <mutex>

namespace engine {
namespace {

// Frames decoded ahead of the player: enough to ride out a slow frame, little memory.
constexpr int kFramesAhead = 4;

// GStreamer is started once for the process; the kept message gives later calls the same answer as
// the first.
bool gstreamerReady(std::string& why) {
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
      failure = error ? error->message : "GStreamer did not start";
      g_clear_error(&error);
    }
  });
  why = failure;
  return failure.empty();
}

// A file name inside a gst-launch description, quoted so that blanks and quotes stay in it.
std::string quoted(const std::filesystem::path& path) {
  std::string out = "\"";
  for (char c : path.string()) {
    // The backslash is escaped as well, or one in the name would swallow the character after it.
    if (c == '"' || c == '\\')
      out += '\\';
    out += c;
  }
  return out + "\"";
}

GstElement* launch(const std::string& description, std::string& error) {
  GError* failure = nullptr;
  GstElement* pipeline = gst_parse_launch(description.c_str(), &failure);
  if (failure) {
    error = failure->message;
    g_clear_error(&failure);
    // The parser can return a partly built pipeline along with an error, and that one still has to
    // be released.
    if (pipeline)
      gst_object_unref(pipeline);
    return nullptr;
  }
  return pipeline;
}

// The first error on a pipeline's bus since the last look, or "" when there is none; end of
// stream sets `ended`.
std::string pollBus(GstElement* pipeline, bool* ended = nullptr) {
  GstBus* bus = gst_element_get_bus(pipeline);
  std::string error;
  // The filtered pop does not wait, and it throws away the messages of other kinds that it passes,
  // so a look empties the bus.
  while (GstMessage* message = gst_bus_pop_filtered(
             bus, static_cast<GstMessageType>(GST_MESSAGE_ERROR | GST_MESSAGE_EOS))) {
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR && error.empty()) {
      GError* failure = nullptr;
      gst_message_parse_error(message, &failure, nullptr);
      error = failure ? failure->message : "decoding failed";
      g_clear_error(&failure);
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS && ended) {
      *ended = true;
    }
    gst_message_unref(message);
  }
  gst_object_unref(bus);
  return error;
}

void dispose(GstElement*& pipeline) {
  if (!pipeline)
    return;
  // GStreamer wants an element brought to the NULL state before its last reference is dropped;
  // this also stops its threads.
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  pipeline = nullptr;
}

}  // namespace

struct VideoDecoder::Pipelines {
  GstElement* video = nullptr;
  // A reference of its own, besides the one the pipeline holds, so it is released separately.
  GstAppSink* sink = nullptr;
  GstSample* waiting = nullptr;  // pulled, not yet due
  std::string error;

  GstElement* audio = nullptr;
  std::filesystem::path wav;
  bool soundDone = false;
  bool soundFailed = false;

  // The sample and the sink go before the pipelines, and the WAV file is removed only after the
  // pipeline that writes it has stopped.
  ~Pipelines() {
    if (waiting)
      gst_sample_unref(waiting);
    if (sink)
      gst_object_unref(sink);
    dispose(video);
    dispose(audio);
    if (!wav.empty())
      ::unlink(wav.c_str());
  }

  GstSample* peek() {
    // A timeout of 0 makes the pull return at once. The sample stays here until frameAt takes it,
    // so repeated calls give the same one.
    if (!waiting && sink)
      waiting = gst_app_sink_try_pull_sample(sink, 0);
    return waiting;
  }
};

namespace {

double secondsOf(GstSample* sample) {
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  // A buffer without a time stamp counts as 0 seconds and is due at once.
  return buffer && GST_BUFFER_PTS_IS_VALID(buffer)
             ? static_cast<double>(GST_BUFFER_PTS(buffer)) / GST_SECOND
             : 0.0;
}

std::shared_ptr<const Picture> pictureOf(GstSample* sample) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (!caps || !buffer || !gst_video_info_from_caps(&info, caps))
    return nullptr;
  GstMapInfo map;
  if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
    return nullptr;
  auto picture = std::make_shared<Picture>();
  picture->width = GST_VIDEO_INFO_WIDTH(&info);
  picture->height = GST_VIDEO_INFO_HEIGHT(&info);
  const std::size_t row = static_cast<std::size_t>(picture->width) * 4;
  const std::size_t stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
  // Rows in the buffer may be padded up to the stride, and the last one need not be. For 160x90
  // with a stride of 640 this asks for 640 * 89 + 640 = 57600 bytes. A shorter buffer is not
  // copied, and the result is then null.
  if (map.size >= stride * (picture->height - 1) + row) {
    picture->rgba.resize(row * picture->height);
    for (int y = 0; y < picture->height; ++y)
      std::memcpy(picture->rgba.data() + row * y, map.data + stride * y, row);
  }
  gst_buffer_unmap(buffer, &map);
  return picture->rgba.empty() ? nullptr : picture;
}

}  // namespace

VideoDecoder::VideoDecoder(const std::filesystem::path& clip) : p_(std::make_unique<Pipelines>()) {
  if (!gstreamerReady(p_->error))
    return;
  if (!std::filesystem::is_regular_file(clip)) {
    p_->error = "no clip at " + clip.string();
    return;
  }
  // With sync=false pictures arrive as soon as they are decoded, since frameAt compares the times
  // itself. With drop=false a full queue makes the decoder wait instead of losing pictures.
  p_->video = launch("filesrc location=" + quoted(clip) +
                         " ! decodebin ! videoconvert ! video/x-raw,format=RGBA"
                         " ! appsink name=frames sync=false max-buffers=" +
                         std::to_string(kFramesAhead) + " drop=false",
                     p_->error);
  if (!p_->video)
    return;
  p_->sink = GST_APP_SINK(gst_bin_get_by_name(GST_BIN(p_->video), "frames"));
  gst_element_set_state(p_->video, GST_STATE_PLAYING);

  std::string pattern =
      (std::filesystem::temp_directory_path() / "lottamo-clip-sound-XXXXXX.wav").string();
  // The 4 is the length of the ending after the placeholder letters. The call creates the file,
  // which reserves the name until the file sink opens it.
  const int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) {
    p_->soundFailed = true;
    return;
  }
  ::close(fd);
  p_->wav = pattern;
  std::string ignored;
  p_->audio = launch("filesrc location=" + quoted(clip) +
                         " ! decodebin ! audioconvert ! audioresample"
                         " ! audio/x-raw,format=S16LE,rate=22050,channels=2 ! wavenc"
                         " ! filesink location=" +
                         quoted(p_->wav),
                     ignored);
  if (!p_->audio)
    p_->soundFailed = true;
  else
    gst_element_set_state(p_->audio, GST_STATE_PLAYING);
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::ready() {
  return error().empty() && p_->peek() != nullptr;
}

std::optional<VideoDecoder::Frame> VideoDecoder::frameAt(double seconds) {
  GstSample* due = nullptr;
  while (GstSample* next = p_->peek()) {
    // With samples at 0, 0.1 and 0.2 s and 0.15 asked for, 0 is replaced by 0.1, while 0.2 stays
    // waiting for a later call.
    if (secondsOf(next) > seconds)
      break;
    if (due)
      gst_sample_unref(due);
    due = next;
    // The reference has moved to the local variable; left here, the same sample would come back
    // from the next peek.
    p_->waiting = nullptr;
  }
  if (!due)
    return std::nullopt;
  Frame frame{secondsOf(due), pictureOf(due)};
  gst_sample_unref(due);
  return frame;
}

bool VideoDecoder::ended() {
  // The peek comes first because a picture not yet taken means the clip is not over for the
  // player.
  return p_->sink && !p_->peek() && gst_app_sink_is_eos(p_->sink);
}

std::string VideoDecoder::error() {
  // Reading the bus removes the message, so the first error is kept for later calls.
  if (p_->error.empty() && p_->video)
    p_->error = pollBus(p_->video);
  return p_->error;
}

double VideoDecoder::duration() {
  gint64 length = 0;
  if (p_->video && gst_element_query_duration(p_->video, GST_FORMAT_TIME, &length) && length > 0)
    return static_cast<double>(length) / GST_SECOND;
  return 0;
}

std::optional<std::filesystem::path> VideoDecoder::sound() {
  if (p_->soundFailed)
    return std::nullopt;
  if (!p_->soundDone && p_->audio) {
    bool ended = false;
    if (!pollBus(p_->audio, &ended).empty()) {
      // A clip without sound, or sound no plugin reads: the pictures play on silently.
      p_->soundFailed = true;
      dispose(p_->audio);
      return std::nullopt;
    }
    if (ended) {
      // End of stream reaches the bus only when the file sink is through with it, so the WAV is
      // complete and its pipeline can go.
      dispose(p_->audio);
      p_->soundDone = true;
    }
  }
  if (!p_->soundDone)
    return std::nullopt;
  return p_->wav;
}

}  // namespace engine
