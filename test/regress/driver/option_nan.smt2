; A bounded number option refuses not-a-number as it refuses any value
; outside its bounds.
; COMMAND-LINE: --random-freq=nan
; EXIT: 1
; EXPECT-STDERR: tovra: random-freq = nan is not a legal setting, value should be at least 0.
(check-sat)
