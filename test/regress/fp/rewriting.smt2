; Rewriting: a rounding-mode variable as the only unknown is split into its
; five cases, comparisons of a term with itself, sign operations; sizes
; other than Float32/Float64 are refused by default; checking is refused.
; EXPECT: (ite (= roundNearestTiesToEven r) (fp #b0 #b01111111 #b00011001100110011001101) (ite (= roundNearestTiesToAway r) (fp #b0 #b01111111 #b00011001100110011001101) (ite (= roundTowardPositive r) (fp #b0 #b01111111 #b00011001100110011001101) (fp #b0 #b01111111 #b00011001100110011001100))))
; EXPECT: (not (fp.isNaN x))
; EXPECT: (not (fp.isNaN x))
; EXPECT: (fp.isZero x)
; EXPECT: x
; EXPECT: (error "FP term (fp.abs h) with type whose size is 5/11 is not supported, only Float32 (8/24) or Float64 (11/53) types are supported in default mode. Try the experimental solver via --fp-exp. Note: There are known issues with the experimental solver, use at your own risk.")
; EXPECT: (error "the theory of floating-point arithmetic is not yet supported")
; EXPECT: "still running"
(set-logic ALL)
(declare-const r RoundingMode)
(declare-const h Float16)
(declare-const x Float32)
(simplify (fp.add r (fp #b0 #b01111111 #b00000000000000000000000) ((_ to_fp 8 24) RTZ 0.1)))
(simplify (fp.geq x x))
(simplify (fp.eq x x x))
(simplify (fp.isZero (fp.abs (fp.neg x))))
(simplify (fp.neg (fp.neg x)))
(simplify (fp.abs h))
(assert (fp.isNaN x))
(check-sat)
(echo "still running")
