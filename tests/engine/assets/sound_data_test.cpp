/*
 * Checks DecodeOgg on Ogg Vorbis streams made on the spot, so no sound files are needed.
 * EncodeTone runs the whole libvorbis encoder and gathers the pages in a string; one test decodes
 * such a string and measures the result, the other damages it and expects an error that names the
 * file.
 */
#include "engine/assets/sound_data.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

namespace sashay {
namespace {

using ::testing::HasSubstr;

// A tone of `frames` frames, encoded in memory.
std::string EncodeTone(int rate, int channels, int frames) {
  vorbis_info info;
  vorbis_info_init(&info);
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);

  std::string bytes;
  auto append = [&](const ogg_page& page) {
    bytes.append(reinterpret_cast<const char*>(page.header), std::size_t(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), std::size_t(page.body_len));
  };
  ogg_packet header, commentHeader, codeHeader;
  // A Vorbis stream opens with these three packets in this order. The flush after them closes
  // their last page early, so that audio data starts on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) append(page);

  float** buffer = vorbis_analysis_buffer(&dsp, frames);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) buffer[c][i] = 0.5f * std::sin(float(i) * 0.05f * float(c + 1));
  vorbis_analysis_wrote(&dsp, frames);
  // Writing zero frames marks the end of the input; without it the encoder would hold back the
  // last blocks and not flag the final packet as the end of the stream.
  vorbis_analysis_wrote(&dsp, 0);
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      ogg_stream_packetin(&stream, &packet);
      while (ogg_stream_pageout(&stream, &page)) append(page);
    }
  }
  while (ogg_stream_flush(&stream, &page)) append(page);

  // Torn down in reverse order of set-up: the block and the encoder state refer to the info, which
  // therefore goes last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return bytes;
}

TEST(Ogg, DecodesRateChannelsAndEverySample) {
  SoundData sound = DecodeOgg(EncodeTone(22050, 2, 11025), "sounds/tone.ogg");
  EXPECT_EQ(sound.rate, 22050);
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.samples.size(), 11025u * 2);
  EXPECT_NEAR(sound.Length(), 0.5f, 1e-4f);
  // The tone is there, not silence: its loudest sample is near half of full scale.
  int loudest = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
  for (auto sample : sound.samples) loudest = std::max(loudest, std::abs(int(sample)));
  // 0.5 * 32768 = 16384; the wide margin allows for lossy coding.
  EXPECT_NEAR(loudest, 16384, 2500);
}

TEST(Ogg, BadStreamsNameTheFile) {
  std::string whole = EncodeTone(44100, 1, 44100);
  // Cut inside a page, and cut cleanly before the last page, which vorbisfile alone would accept.
  const std::string cases[] = {"", "OggS but nothing after", whole.substr(0, whole.size() - 100),
                               whole.substr(0, whole.rfind("OggS"))};
  // Each Ogg page begins with "OggS", so the rfind in the last case drops exactly the final page
  // and leaves whole pages before it.
  for (const std::string& bytes : cases) {
    try {
      DecodeOgg(bytes, "sounds/broken.ogg");
      ADD_FAILURE() << "decoded " << bytes.size() << " bytes";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr("sounds/broken.ogg"));
    }
  }
}

}  // namespace
}  // namespace sashay
