#pragma once
// The upload window's page-wise download of a heart-rate watch: the log bitmap and every page
// of every log it marks read into the window's flash image through the window's link, inside
// the main link's communication bracket; then the new logs decoded into the store, written to
// the master log and shown. It never erases anything on the watch.
//
// A read that fails after its tries stores nothing: the window shows its failure and the
// store stays as it was.

#include "hrdownload/FlashImage.h"
#include "hrdownload/FlashReading.h"
#include "hrdownload/LogDecoder.h"
#include "hub/Window1Steps.h"
#include "imageupload/UploadHost.h"
#include "imageupload/UploadLink.h"
#include "model/Store.h"

#include <functional>

namespace lanewise::imageupload {

// How this download reads the records: laps without a pool length; the set kinds, lap times
// in eighths and strokes as the laps' average as the whole-flash download reads the same
// bytes, so a log is stored with the same type and figures either way. The strokes start
// afresh with every log, so a log cut short lends none of its laps' strokes to the next.
hrdownload::DecodeStyle pagewiseStyle();

struct PagewiseDownload {
    UploadLink& link;
    hrdownload::FlashImage& Flash;
    Store& yeararray;
    UploadHost& host;
    Window1Steps& steps;
    // The window's failure step.
    std::function<void()> showFailedAfterRetries;
};

struct PagewiseResult {
    // The link was free and every read came through.
    bool read = false;
    hrdownload::FlashReading reading;
    hrdownload::DecodeResult decoded;
};

PagewiseResult HeartRateDownload(const PagewiseDownload& part);

}  // namespace lanewise::imageupload
