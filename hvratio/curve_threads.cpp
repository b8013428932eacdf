// hvratio/curve_threads.cpp: the reading thread hands windows over to the workers through a fixed
// set of parcels.
#include "hvratio/curve_threads.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "hvratio/output.h"
#include "windowlist/cpus.h"
#include "windowlist/window_records.h"

namespace hvratio {

namespace {

// One window's samples on their way to a worker: Z, N and E one after another.
struct parcel {
    std::size_t w = 0;  // the window's position in the list
    std::vector<double> zne;
};

// The parcels pass round: the reading thread fills an empty one and passes it on, a worker takes
// a filled one and gives it back empty. When every parcel is filled the reader waits. Workers
// that wait for filled parcels are woken only once half of the parcels are filled (or the reader
// is done), so that each waking, which costs a context switch, brings a worker several windows.
class hand_over {
public:
    hand_over(std::size_t parcels, std::size_t values)
        : parcels_(parcels), wake_at_(std::max<std::size_t>(1, parcels / 2)) {
        for (parcel& p : parcels_) {
            p.zne.resize(values);
            empty_.push_back(&p);
        }
    }

    // Reading thread: an empty parcel, once there is one.
    parcel& take_empty() {
        std::unique_lock<std::mutex> lock(m_);
        to_reader_.wait(lock, [&] { return !empty_.empty(); });
        parcel* p = empty_.back();
        empty_.pop_back();
        return *p;
    }

    // Reading thread: a filled parcel for the workers.
    void pass_on(parcel& p) {
        bool wake = false;
        {
            const std::lock_guard<std::mutex> lock(m_);
            filled_.push_back(&p);
            wake = filled_.size() >= wake_at_;
        }
        if (wake) to_workers_.notify_all();
    }

    // Reading thread: no more parcels will be passed on.
    void close() {
        {
            const std::lock_guard<std::mutex> lock(m_);
            closed_ = true;
        }
        to_workers_.notify_all();
    }

    // Worker: the next filled parcel, once there is one; nullptr when closed and none is left.
    parcel* take_filled() {
        std::unique_lock<std::mutex> lock(m_);
        to_workers_.wait(lock, [&] { return !filled_.empty() || closed_; });
        if (filled_.empty()) return nullptr;
        parcel* p = filled_.front();
        filled_.pop_front();
        return p;
    }

    // Worker: a parcel whose samples are no longer needed.
    void give_back(parcel& p) {
        {
            const std::lock_guard<std::mutex> lock(m_);
            empty_.push_back(&p);
        }
        to_reader_.notify_one();
    }

private:
    std::mutex m_;
    std::condition_variable to_reader_;   // the reading thread waits here for an empty parcel
    std::condition_variable to_workers_;  // the workers wait here for a filled one
    std::vector<parcel> parcels_;
    std::vector<parcel*> empty_;
    std::deque<parcel*> filled_;
    std::size_t wake_at_;  // filled parcels that wake the waiting workers
    bool closed_ = false;
};

}  // namespace

std::vector<std::string> curve_texts(std::string_view records, const windowlist::window_list& wl,
                                     const curve_settings& s, unsigned threads) {
    const std::size_t nw = wl.istart.size();
    std::vector<std::string> texts(nw);
    if (nw == 0) return texts;
    const std::size_t nt =
        std::min<std::size_t>(threads == 0 ? windowlist::usable_cpus() : threads, nw);

    // Every worker's plan is made here, before any worker starts.
    std::vector<std::unique_ptr<curve_maker>> makers;
    for (std::size_t t = 0; t < nt; ++t) makers.push_back(std::make_unique<curve_maker>(s));

    const auto n = static_cast<std::size_t>(s.nlen);
    hand_over parcels(nt * windows_per_thread, 3 * n);
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < nt; ++t) {
        workers.emplace_back([&, t] {
            curve_maker& maker = *makers[t];
            std::vector<double> hv(s.freqs.size());
            std::string text;
            while (parcel* p = parcels.take_filled()) {
                const double* x = p->zne.data();
                maker.compute(x, x + n, x + 2 * n, hv.data());
                const std::size_t w = p->w;
                parcels.give_back(*p);
                curve_text(s.freqs, hv.data(), text);
                texts[w] = text;  // a copy of its own length; text keeps its storage
            }
        });
    }

    windowlist::read_windows(
        records, wl, [&](std::size_t w, const double* z, const double* ns, const double* e) {
            parcel& p = parcels.take_empty();
            p.w = w;
            std::copy(z, z + n, p.zne.begin());
            std::copy(ns, ns + n, p.zne.begin() + static_cast<std::ptrdiff_t>(n));
            std::copy(e, e + n, p.zne.begin() + static_cast<std::ptrdiff_t>(2 * n));
            parcels.pass_on(p);
        });
    parcels.close();
    for (std::thread& t : workers) t.join();
    return texts;
}

}  // namespace hvratio
