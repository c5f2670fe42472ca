; COMMAND-LINE: --check-models
; Selectors of another constructor are free: only a cons x has a tail.
; EXPECT: sat
; EXPECT: ((x (cons true (cons false nil))) ((head (tail x)) false))
; EXPECT: unsat
(set-logic QF_DT)
(set-option :produce-models true)
(declare-datatypes ((BList 0)) (((nil) (cons (head Bool) (tail BList)))))
(declare-const x BList)
(declare-const y BList)
(assert (= (tail x) (cons false y)))
(assert (head x))
(assert ((_ is cons) x))
(assert ((_ is nil) y))
(check-sat)
(get-value (x (head (tail x))))
(assert (= x y))
(check-sat)
