; Option values are refused in the user's terms, without type names of the
; implementation.
; COMMAND-LINE: --random-seed=abc
; EXIT: 1
; EXPECT-STDERR: tovra: Argument 'abc' for option random-seed is not a non-negative integer
(check-sat)
