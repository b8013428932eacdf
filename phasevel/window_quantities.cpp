// phasevel/window_quantities.cpp: the readers, the slots and the workers.
#include "phasevel/window_quantities.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "phasevel/cross_spectra.h"
#include "phasevel/quantities.h"
#include "recordio/recordio.h"
#include "spectral/detrend_taper.h"
#include "spectral/fft.h"
#include "spectral/konno_ohmachi.h"
#include "spectral/smoothing.h"
#include "spectral/taper.h"
#include "windowlist/cpus.h"
#include "windowlist/window_records.h"

namespace phasevel {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// One worker's own tools: its FFT plan and its scratch.
struct worker_tools {
    spectral::spectrum fft;
    std::vector<double> bins;  // the quantities at every bin
    worker_tools(int nlen, int nbins, std::size_t k)
        : fft(nlen), bins(static_cast<std::size_t>(nbins) * k) {}
};

// A window on its way: the spectra of its stations as they come in (the bins the table takes).
struct slot {
    std::size_t order = none;     // the window's place in the order of first records; none: free
    std::size_t w = 0;            // its position in the list
    int in = 0;                   // spectra in
    std::vector<double> spectra;  // station after station, bins * 2 values each
};

// A station's records and where its reading stands.
struct stream {
    std::unique_ptr<windowlist::window_reader> reader;
    std::size_t next = 0;  // the order of its next window
    bool busy = false;     // a worker reads it
    bool counted = false;  // its lines counted to the end
    std::int64_t lines = 0;
};

// What a worker does next.
struct job {
    enum class kind { read, combine, count, wait, done } k = kind::wait;
    std::size_t station = 0;
    slot* target = nullptr;
};

class run {
public:
    run(const array_layout& a, const array_response& resp, const windowlist::window_list& wl,
        const spectra_settings& s, std::size_t threads, const raw_hook& raw)
        : a_(a),
          raw_(raw),
          resp_(resp),
          wl_(wl),
          L_(a),
          nw_(wl.istart.size()),
          nf_(s.freqs.size()),
          k_(static_cast<std::size_t>(L_.size)),
          nbins_(wl.nlen / 2 + 1),
          taper_(spectral::cosine_taper(wl.nlen, s.taper)),
          slots_(threads * slots_per_thread),
          out_(nw_ * nf_ * k_) {
        const double df = 1.0 / (static_cast<double>(wl.nlen) * wl.dt);
        table_ = s.smoothing ? spectral::ko_weights(s.freqs, df, nbins_, s.b)
                             : spectral::linear_weights(s.freqs, df, nbins_);
        // Only the bins k0_ .. k1_ - 1 that the table takes are formed; its bins counted from k0_.
        k0_ = nbins_;
        k1_ = 0;
        for (std::size_t i = 0; i < table_.first.size(); ++i) {
            if (table_.count[i] == 0) continue;
            k0_ = std::min(k0_, table_.first[i]);
            k1_ = std::max(k1_, table_.first[i] + table_.count[i]);
        }
        if (k1_ <= k0_) k0_ = k1_ = 0;
        for (std::size_t i = 0; i < table_.first.size(); ++i) {
            table_.first[i] = table_.count[i] == 0 ? 0 : table_.first[i] - k0_;
        }
        for (slot& sl : slots_)
            sl.spectra.resize(static_cast<std::size_t>(L_.stations) * per_station());
        // Every file opened here, in the order of the stations; every plan made here, before any
        // worker starts.
        for (const station& st : a.stations) {
            streams_.push_back({std::make_unique<windowlist::window_reader>(
                                    st.file, wl, windowlist::record_columns::z),
                                0, false, false, 0});
        }
        for (std::size_t t = 0; t < threads; ++t) {
            tools_.push_back(std::make_unique<worker_tools>(wl.nlen, k1_ - k0_, k_));
        }
    }

    std::vector<double> go() {
        std::vector<std::thread> workers;
        for (std::size_t t = 0; t < tools_.size(); ++t) {
            workers.emplace_back([this, t] { work(*tools_[t]); });
        }
        for (std::thread& t : workers) t.join();
        if (!failure_.empty()) recordio::io_fail(failure_);
        for (std::size_t s = 1; s < streams_.size(); ++s) {
            if (streams_[s].lines != streams_[0].lines) {
                recordio::io_fail(
                    "the records files differ in length: " +
                    recordio::quoted_name(a_.stations[0].file) + " holds " +
                    std::to_string(streams_[0].lines) + " lines, " +
                    recordio::quoted_name(a_.stations[s].file) + " " +
                    std::to_string(streams_[s].lines) +
                    " (the records of one survey stand on one grid from one instant)");
            }
        }
        return std::move(out_);
    }

private:
    // The values of one station's spectrum in a slot: the bins k0_ .. k1_ - 1, re and im.
    std::size_t per_station() const { return 2 * static_cast<std::size_t>(k1_ - k0_); }

    // Whether (order, station) comes before the first failure met so far.
    bool before_stop(std::size_t order, std::size_t station) const {
        return order < stop_order_ || (order == stop_order_ && station < stop_station_);
    }

    // Under the lock: the next job, or wait, or done.
    job pick() {
        if (!ready_.empty()) {
            slot* sl = ready_.front();
            ready_.pop_front();
            return {job::kind::combine, 0, sl};
        }
        // The station furthest behind whose window has a slot.
        std::size_t best = none;
        for (std::size_t s = 0; s < streams_.size(); ++s) {
            stream& st = streams_[s];
            if (st.busy || st.next >= nw_ || !before_stop(st.next, s)) continue;
            slot& sl = slots_[st.next % slots_.size()];
            if (sl.order != none && sl.order != st.next) continue;  // still an earlier window's
            if (best == none || st.next < streams_[best].next) best = s;
        }
        if (best != none) {
            stream& st = streams_[best];
            slot& sl = slots_[st.next % slots_.size()];
            sl.order = st.next;
            st.busy = true;
            return {job::kind::read, best, &sl};
        }
        // Every window read: each file's lines counted to its end.
        if (failure_.empty()) {
            for (std::size_t s = 0; s < streams_.size(); ++s) {
                stream& st = streams_[s];
                if (!st.busy && !st.counted && st.next == nw_) {
                    st.busy = true;
                    return {job::kind::count, s, nullptr};
                }
            }
        }
        // Done when no worker holds a job that could make more.
        return running_ == 0 ? job{job::kind::done, 0, nullptr} : job{job::kind::wait, 0, nullptr};
    }

    void work(worker_tools& tools) {
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            const job j = pick();
            if (j.k == job::kind::done) {
                changed_.notify_all();
                return;
            }
            if (j.k == job::kind::wait) {
                changed_.wait(lock);
                continue;
            }
            ++running_;
            lock.unlock();
            if (j.k == job::kind::read) {
                read_one(tools, j.station, *j.target);
            } else if (j.k == job::kind::combine) {
                combine(tools, *j.target);
            } else {
                const std::int64_t lines = streams_[j.station].reader->lines_to_end();
                lock.lock();
                streams_[j.station].lines = lines;
                streams_[j.station].counted = true;
                streams_[j.station].busy = false;
                lock.unlock();
            }
            lock.lock();
            --running_;
            changed_.notify_all();
        }
    }

    // Steps 1 to 3 for the next window of station s, into its slot.
    void read_one(worker_tools& tools, std::size_t s, slot& sl) {
        stream& st = streams_[s];
        std::size_t w = 0;
        const double* z = nullptr;
        const double* n = nullptr;
        const double* e = nullptr;
        const windowlist::read_step step = st.reader->next(w, z, n, e);
        if (step != windowlist::read_step::window) {
            const std::lock_guard<std::mutex> lock(m_);
            if (before_stop(st.next, s)) {
                stop_order_ = st.next;
                stop_station_ = s;
                failure_ = st.reader->failure();
            }
            st.busy = false;
            return;
        }
        if (raw_) raw_(w, s, z, wl_.nlen);
        spectral::detrend_taper(z, taper_, tools.fft.input());
        const fftw_complex* x = tools.fft.transform();
        double* to = sl.spectra.data() + s * per_station();
        for (int b = k0_; b < k1_; ++b) {
            to[2 * (b - k0_)] = x[b][0];
            to[2 * (b - k0_) + 1] = x[b][1];
        }
        const std::lock_guard<std::mutex> lock(m_);
        sl.w = w;
        ++st.next;
        st.busy = false;
        if (++sl.in == L_.stations) ready_.push_back(&sl);
    }

    // Steps 4 and 5 for the window in the slot; the slot freed.
    void combine(worker_tools& tools, slot& sl) {
        std::vector<const double*> spectra;
        for (int s = 0; s < L_.stations; ++s) {
            spectra.push_back(sl.spectra.data() + static_cast<std::size_t>(s) * per_station());
        }
        bin_quantities(L_, a_, resp_, spectra, wl_.nlen, k0_, k1_, tools.bins.data());
        spectral::smooth_many(table_, tools.bins.data(), L_.size, out_.data() + sl.w * nf_ * k_);
        const std::lock_guard<std::mutex> lock(m_);
        sl.order = none;
        sl.in = 0;
    }

    const array_layout& a_;
    const raw_hook& raw_;
    const array_response& resp_;
    const windowlist::window_list& wl_;
    const quantity_layout L_;
    const std::size_t nw_, nf_, k_;
    const int nbins_;
    const std::vector<double> taper_;
    spectral::bin_weights table_;
    int k0_ = 0, k1_ = 0;  // the bins the table takes
    std::vector<slot> slots_;
    std::vector<stream> streams_;
    std::vector<std::unique_ptr<worker_tools>> tools_;
    std::vector<double> out_;

    std::mutex m_;
    std::condition_variable changed_;  // a job ended: workers waiting look again
    std::deque<slot*> ready_;          // windows whose every spectrum is in
    int running_ = 0;                  // jobs under way
    std::size_t stop_order_ = none;    // the first failure: its window's order ...
    std::size_t stop_station_ = 0;     // ... and station
    std::string failure_;
};

}  // namespace

double psd_scale(int nlen, double dt, double taper) {
    const std::vector<double> w = spectral::cosine_taper(nlen, taper);
    double sum = 0.0;
    for (const double v : w) sum += v * v;
    return dt / sum;
}

std::vector<double> window_quantities(const array_layout& a, const array_response& resp,
                                      const windowlist::window_list& wl, const spectra_settings& s,
                                      unsigned threads, const raw_hook& raw) {
    if (wl.istart.empty()) return {};
    const std::size_t cap = a.stations.size() + 1;
    const std::size_t nt =
        std::min<std::size_t>(threads == 0 ? windowlist::usable_cpus() : threads, cap);
    return run(a, resp, wl, s, nt, raw).go();
}

}  // namespace phasevel
