; Testers exclude constructors until one is left.
; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: ((x blue) (((_ is blue) x) true) ((is-other x) true))
; EXPECT: unsat
(set-logic QF_UFDT)
(set-option :produce-models true)
(declare-datatypes ((Color 0)) (((red) (green) (blue))))
(declare-const x Color)
(define-fun is-other ((c Color)) Bool (not ((_ is red) c)))
(assert (not ((_ is red) x)))
(assert (not ((_ is green) x)))
(check-sat)
(get-value (x ((_ is blue) x) (is-other x)))
(assert (not (= x blue)))
(check-sat)
