; Floating-point terms are typed; the theory of floating-point arithmetic
; refuses them when they are checked, and the script goes on.
; EXPECT: (error "the theory of floating-point arithmetic is not yet supported")
; EXPECT: "still running"
(set-logic QF_FP)
(declare-fun f () Float32)
(assert (fp.isNaN f))
(check-sat)
(echo "still running")
