#pragma once
// DibHolder: the owner of one picture. The plain DibImage record is what the
// image library reads and writes; inside the program a holder owns it and
// releases it with deldib when it goes away, so no path can forget the release
// or release twice. A holder moves but does not copy; another holder of the
// same picture comes from share() (dibShare), and the picture is freed when
// the last of them releases it.
#include "imaging/GrafikRW.h"

#include <utility>

class DibHolder {
public:
    DibHolder() = default;
    // Takes over a picture that nobody else releases.
    explicit DibHolder(const DibImage &dib) noexcept : dib_(dib) {}
    // Takes over a picture just made (a function's result), releasing the one held.
    DibHolder &operator=(DibImage &&made) noexcept
    {
        reset(std::exchange(made, DibImage{}));
        return *this;
    }
    ~DibHolder() { deldib(dib_); }

    DibHolder(DibHolder &&other) noexcept : dib_(std::exchange(other.dib_, DibImage{})) {}
    DibHolder &operator=(DibHolder &&other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.dib_, DibImage{}));
        return *this;
    }
    DibHolder(const DibHolder &) = delete;
    DibHolder &operator=(const DibHolder &) = delete;

    // The record, for the image library's reading calls.
    const DibImage &get() const { return dib_; }
    operator const DibImage &() const { return dib_; }
    const DibImage *operator->() const { return &dib_; }
    bool isEmpty() const { return dib_.isEmpty(); }

    // Releases the held picture and hands out the empty record for a library
    // call that fills it (OpenDib, newdib, the conversions).
    DibImage &fill()
    {
        reset();
        return dib_;
    }
    // The record for library calls that change the pixels or the palette in place.
    DibImage &edit() { return dib_; }

    // Releases the held picture and takes over another (or none).
    void reset(const DibImage &dib = DibImage{})
    {
        deldib(dib_);
        dib_ = dib;
    }
    // Gives up ownership: the caller releases the record.
    DibImage release() { return std::exchange(dib_, DibImage{}); }
    // Another holder of the same picture.
    DibHolder share() const { return DibHolder(dibShare(dib_)); }

private:
    DibImage dib_;
};
