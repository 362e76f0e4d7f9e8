# make        builds the programs into build/
# make run    builds, writes demo/ (a sample ROM and config/) and starts the editor there
# make test   builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test
JOBS ?= $(shell nproc 2>/dev/null || echo 4)

.PHONY: all run test bench fuzz format clean

all:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROMWRIGHT_TESTS=OFF
	cmake --build build -j $(JOBS)

run:
	scripts/install-deps
	$(MAKE) all
	rm -rf demo
	mkdir -p demo
	build/romwright-sample demo/sample.smc
	cp -r config demo/config
	cd demo && ../build/romwright

test:
	scripts/install-deps
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DROMWRIGHT_SANITIZE=ON
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DROMWRIGHT_TESTS=OFF -DROMWRIGHT_NATIVE=OFF -DROMWRIGHT_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	build-bench/romwright_bench

# A bounded fuzz run of FUZZ_SECONDS seconds, shared by the two targets:
# whole images seeded with a sample ROM, and small inputs laid over one
# group of tables of the sample, seeded with one input per group.
FUZZ_SECONDS ?= 60
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DROMWRIGHT_TESTS=OFF -DROMWRIGHT_NATIVE=OFF -DROMWRIGHT_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	rm -rf build-fuzz/corpus build-fuzz/table-corpus
	mkdir -p build-fuzz/corpus build-fuzz/table-corpus
	build-fuzz/romwright-sample build-fuzz/corpus/sample.smc --headerless
	for g in 0 1 2 3 4 5 6 7 8 9; do printf "\\$$(printf %o $$g)\\0\\0\\0\\0" \
	  > build-fuzz/table-corpus/group-$$g; done
	build-fuzz/romwright_fuzz -max_total_time=$$(( $(FUZZ_SECONDS) / 2 )) -max_len=1048576 \
	  -rss_limit_mb=4096 -timeout=30 build-fuzz/corpus
	build-fuzz/romwright_table_fuzz -max_total_time=$$(( $(FUZZ_SECONDS) - $(FUZZ_SECONDS) / 2 )) \
	  -len_control=0 -max_len=4096 -rss_limit_mb=4096 -timeout=30 build-fuzz/table-corpus

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-bench build-fuzz demo
