; Options the solver refuses together are reported once, at start-up.
; COMMAND-LINE: --incremental=false --sort-inference --produce-models
; EXIT: 1
; EXPECT-STDERR: tovra: Cannot use sort-inference with model generation.
(set-logic QF_UF)
(declare-fun p () Bool)
(assert p)
(check-sat)
