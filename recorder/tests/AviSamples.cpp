// Records the AVI writer's sample files for check_avi_writer.sh, which reads
// them back with ffprobe and ffmpeg: beside each NAME.avi it leaves what a
// reader must decode from it, NAME.bgra (the pictures, top row first, one per
// frame time) and NAME.pcm (the sound's bytes).
//   recorder_avi_samples <folder>
#include "AviTestSources.h"

#include <cstdio>
#include <string>

namespace {

bool WriteBytes(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return fclose(f) == 0 && ok;
}

// The picture as a reader shows it: rows from the top, blue, green, red, alpha.
void AppendPicture(const VideoSourceSettings& video, int frame, std::vector<BYTE>& out)
{
    std::vector<BYTE> dib = VideoFrameBytes(video, frame);
    size_t row = static_cast<size_t>(video.width) * 4;
    for (int y = video.height - 1; y >= 0; y--)
        out.insert(out.end(), dib.begin() + static_cast<long>(y * row), dib.begin() + static_cast<long>((y + 1) * row));
}

bool Sample(const std::wstring& folder, const wchar_t* name, Recording rec)
{
    rec.path = folder + L"\\" + name + L".avi";
    RecordingResult result = Record(rec);
    if (!result.failedStep.empty() || !result.completed || FAILED(result.stop))
    {
        std::fprintf(stderr, "%ls: step %s failed with 0x%08lx (completed %d, stop 0x%08lx)\n", name,
                     result.failedStep.c_str(), static_cast<unsigned long>(result.step), result.completed ? 1 : 0,
                     static_cast<unsigned long>(result.stop));
        return false;
    }
    if (rec.withVideo && !rec.video.yuy2)
    {
        // Each frame time shows the last picture sent at or before it.
        std::vector<BYTE> pictures;
        int frames = rec.video.frameLimit();
        int slots = rec.video.slots.empty() ? frames : rec.video.slots.back() + 1;
        int frame = 0;
        for (int slot = 0; slot < slots; slot++)
        {
            while (frame + 1 < frames && !rec.video.slots.empty() &&
                   rec.video.slots[static_cast<size_t>(frame + 1)] <= slot)
                frame++;
            AppendPicture(rec.video, rec.video.slots.empty() ? slot : frame, pictures);
        }
        if (!WriteBytes(folder + L"\\" + name + L".bgra", pictures))
            return false;
    }
    if (rec.withSound && !WriteBytes(folder + L"\\" + name + L".pcm", SoundBytes(rec.sound, 0, rec.sound.totalSamples)))
        return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: recorder_avi_samples <folder>\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return 1;
    WCHAR wide[MAX_PATH] = L"";
    MultiByteToWideChar(CP_ACP, 0, argv[1], -1, wide, MAX_PATH);
    std::wstring folder = wide;
    bool ok = true;

    Recording rgb; // 48x32, 20 frames at 25 a second
    rgb.video.width = 48;
    rgb.video.height = 32;
    rgb.video.frames = 20;
    ok = Sample(folder, L"rgb", rgb) && ok;

    Recording av; // 64x48, 3 s of video, 3 s and 123 samples of 16-bit stereo at 22050 Hz
    av.video.width = 64;
    av.video.height = 48;
    av.video.frames = 75;
    av.withSound = true;
    av.sound.totalSamples = 3 * 22050 + 123;
    av.sound.packetSamples = 441;
    ok = Sample(folder, L"av", av) && ok;

    Recording skip; // 8 pictures over 16 frame times
    skip.video.slots = {0, 1, 4, 5, 9, 10, 11, 15};
    ok = Sample(folder, L"skip", skip) && ok;

    Recording master; // 2 s of video against 2.5 s of sound, the sound the master
    master.video.frames = 50;
    master.withSound = true;
    master.sound.totalSamples = 22050 * 5 / 2;
    master.master = 1;
    ok = Sample(folder, L"master", master) && ok;

    Recording parts; // 60 frames of 12 KB and 2.4 s of sound in RIFF parts of 200 KB
    parts.video.width = 64;
    parts.video.height = 48;
    parts.video.frames = 60;
    parts.withSound = true;
    parts.sound.totalSamples = 22050 * 12 / 5;
    parts.partLimit = 200 * 1024;
    ok = Sample(folder, L"parts", parts) && ok;

    Recording fourcc; // YUY2 video, 5 frames, and 1601 samples of A-law at 8000 Hz
    fourcc.video.yuy2 = true;
    fourcc.video.frames = 5;
    fourcc.withSound = true;
    fourcc.sound.alaw = true;
    fourcc.sound.channels = 1;
    fourcc.sound.rate = 8000;
    fourcc.sound.totalSamples = 1601;
    fourcc.sound.packetSamples = 333;
    ok = Sample(folder, L"fourcc", fourcc) && ok;

    CoUninitialize();
    return ok ? 0 : 1;
}
