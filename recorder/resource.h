// Resource ids of the recorder.
#pragma once

// String resources: captions and the messages of the settings check.
#define IDS_CAPTION_CONFIRM 62446
#define IDS_COMPRESSOR_UNAVAILABLE 62463
#define IDS_AUDIO_DEVICE_UNAVAILABLE 62464
#define IDS_CAPTION_ERROR 62465
#define IDS_AUDIO_CODEC_UNAVAILABLE 62466
#define IDS_SAVE_FOLDER_UNAVAILABLE 62467
