/*
 * Puts the library's error codes over lumetra::SoundDecoder: a failed open is translated through
 * Code(), while seeking, reading and the queries pass straight to decoder_.
 */
#include "decoder.h"

#include "audiolib.h"

namespace audiolib {

int Decoder::Open(const std::string& path, int channels) {
    return decoder_.Open(path, kRate, channels) ? AUD_OK : Code();
}

int Decoder::OpenAtSourceRate(const std::string& path, int maxRate, int channels) {
    return decoder_.OpenAtSourceRate(path, maxRate, channels) ? AUD_OK : Code();
}

// Asked only after an open has returned false, so even DecodeError::None ends as
// AUD_ERR_BAD_FORMAT: a failed open can't come back as 0, which would read as success.
int Decoder::Code() const {
    switch (decoder_.LastError()) {
        case lumetra::DecodeError::NoMemory:
            return AUD_ERR_NO_MEMORY;
        case lumetra::DecodeError::Unreadable:
            return AUD_ERR_READ;
        case lumetra::DecodeError::Damaged:
        case lumetra::DecodeError::NoSound:
            return AUD_ERR_DAMAGED;
        case lumetra::DecodeError::BadRequest:
            return AUD_ERR_BAD_PARAMETER;
        case lumetra::DecodeError::Unconvertible:
        case lumetra::DecodeError::Unavailable:
        case lumetra::DecodeError::None:
            break;
    }
    return AUD_ERR_BAD_FORMAT;
}

bool Decoder::Seek(int64_t ms) {
    return decoder_.Seek(ms);
}

// A 0 doesn't say why the sound stopped; the playback worker then asks Failed() to choose between
// the two notifications.
size_t Decoder::Read(int16_t* out, size_t maxFrames) {
    return decoder_.Read(out, maxFrames);
}

bool Decoder::Failed() const {
    return decoder_.Failed();
}

int64_t Decoder::DurationMs() const {
    return decoder_.DurationMs();
}

int Decoder::Rate() const {
    return decoder_.Rate();
}

int Decoder::Channels() const {
    return decoder_.Channels();
}

int Decoder::SourceChannels() const {
    return decoder_.SourceChannels();
}

}  // namespace audiolib
