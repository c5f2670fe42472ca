; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((x green) (y blue) (z red))
; EXPECT: unsat
(set-logic QF_DT)
(set-option :produce-models true)
(declare-datatypes ((Color 0)) (((red) (green) (blue))))
(declare-const x Color)
(declare-const y Color)
(declare-const z Color)
(declare-const w Color)
(assert (distinct x y z))
(check-sat)
(get-value (x y z))
(assert (distinct x y z w))
(check-sat)
