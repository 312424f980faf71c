// The record a client program sends to the running Vextrum.exe through
// WM_COPYDATA, as the client builds it: 560 bytes, little-endian, with the
// fields at these offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace client_record {

const size_t kRecordSize = 560;
const size_t kFlagA = 0, kFlagB = 1, kX = 12, kY = 16, kWidth = 20, kHeight = 24, kArg = 28, kArg2 = 32, kColour = 44,
             kText = 48, kTextSize = 512;

} // namespace client_record

struct ClientRecord
{
    std::vector<unsigned char> bytes = std::vector<unsigned char>(client_record::kRecordSize, 0);

    ClientRecord& Int(size_t offset, int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<unsigned char>(static_cast<uint32_t>(value) >> (8 * i));
        return *this;
    }
    ClientRecord& Byte(size_t offset, unsigned char value)
    {
        bytes[offset] = value;
        return *this;
    }
    ClientRecord& Text(const std::string& text)
    {
        using client_record::kText;
        using client_record::kTextSize;
        std::memset(&bytes[kText], 0, kTextSize);
        std::memcpy(&bytes[kText], text.data(), text.size() < kTextSize ? text.size() : kTextSize);
        return *this;
    }
};
