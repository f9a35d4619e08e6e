#pragma once
// A picture kept alive for as long as this holder exists, without copying its
// pixels: the edit history and the clipboard hold the pictures of elements that
// the card may already have released.
#include "imaging/dibholder.h"

#include <cstdint>
#include <memory>

class SharedPicture {
public:
    SharedPicture() = default;
    // Becomes one more holder of the picture (nothing for the empty record).
    explicit SharedPicture(const DibImage &dib)
    {
        // Kept apart: most slots of a step have no picture and stay small.
        if (dib.Bits)
            held_ = std::make_unique<DibHolder>(dibShare(dib));
    }
    SharedPicture(const SharedPicture &other) : SharedPicture(other.held_ ? other.held_->get() : DibImage{}) {}
    SharedPicture(SharedPicture &&other) noexcept = default;
    SharedPicture &operator=(SharedPicture other) noexcept
    {
        std::swap(held_, other.held_);
        return *this;
    }

    // A record for a slot or the background, which then holds the picture too
    // and releases it as usual. The empty record when there is no picture.
    DibImage share() const { return held_ ? held_->share().release() : DibImage{}; }
    // Which picture this is: two holders of the same picture compare equal.
    const uint8_t *identity() const { return held_ ? held_->get().Bits : nullptr; }

private:
    std::unique_ptr<DibHolder> held_;
};
