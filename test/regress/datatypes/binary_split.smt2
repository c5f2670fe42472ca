; Binary splits decide a constructor whose tester is still open: the
; disequalities to every constructor are unsatisfiable.
; COMMAND-LINE: --dt-binary-split --check-models
; EXPECT: unsat
; EXPECT: sat
(set-logic QF_DT)
(declare-datatypes ((Col 0)) (((red) (green) (blue))))
(declare-const c Col)
(declare-const d Col)
(assert (not (= c red)))
(assert (not (= c green)))
(push 1)
(assert (not (= c blue)))
(check-sat)
(pop 1)
(assert (not (= d c)))
(check-sat)
