// The reporter behind the benchmarks' closing lines: it keeps each benchmark's measured runs and never the rows that
// --benchmark_repetitions adds (mean, median, stddev, cv), so that a closing line reads real runs; with repetitions,
// the median of them. The table itself is the library's own display, in the --benchmark_format asked for.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zb::bench {

// Make it after benchmark::Initialize, which reads the format.
class SummaryReporter : public benchmark::BenchmarkReporter {
  public:
    SummaryReporter() : display_(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
    void Finalize() override { display_->Finalize(); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            Figures& f = figures_[Key(r)];
            f.realUs.push_back(r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit));
            f.cpuUs.push_back(r.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit));
            for (const auto& [name, c] : r.counters) f.counters[name].push_back(c.value);
        }
        display_->ReportRuns(runs);
    }

    // Where the closing lines go: after the table on a console, else on stderr, so that JSON or CSV stays whole.
    std::FILE* out() const { return dynamic_cast<benchmark::ConsoleReporter*>(display_) ? stdout : stderr; }

    // Whether the benchmark ran without an error at least once ("BM_Name", or "BM_Name/args" with arguments).
    bool Has(const std::string& name) const { return figures_.count(name) > 0; }
    // Medians over the runs: the wall and the process CPU time per iteration in microseconds, and a counter; 0 when
    // the benchmark or the counter is missing.
    double RealUs(const std::string& name) const { return Has(name) ? Median(figures_.at(name).realUs) : 0; }
    double CpuUs(const std::string& name) const { return Has(name) ? Median(figures_.at(name).cpuUs) : 0; }
    double Counter(const std::string& name, const std::string& counter) const {
        if (!Has(name)) return 0;
        const auto& c = figures_.at(name).counters;
        auto it = c.find(counter);
        return it == c.end() ? 0 : Median(it->second);
    }

  private:
    struct Figures {
        std::vector<double> realUs, cpuUs;
        std::map<std::string, std::vector<double>> counters;
    };
    static std::string Key(const Run& r) {
        return r.run_name.args.empty() ? r.run_name.function_name : r.run_name.function_name + "/" + r.run_name.args;
    }
    static double Median(std::vector<double> v) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    benchmark::BenchmarkReporter* display_;  // the library's, kept for the process
    std::map<std::string, Figures> figures_;
};

}  // namespace zb::bench
