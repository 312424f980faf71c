#pragma once
#define IDS_POWERPOINT_UNAVAILABLE 1
