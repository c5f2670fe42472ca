; An update of a field of another constructor leaves the value as it is.
; COMMAND-LINE: --check-models
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_UFDT)
(set-option :produce-models true)
(declare-sort U 0)
(declare-datatypes ((List 0)) (((nil) (cons (head U) (tail List)))))
(declare-const x List)
(declare-const a U)
(declare-const b U)
(assert (= x (cons a nil)))
(assert (distinct a b))
(assert (= ((_ update head) x b) (cons b nil)))
(check-sat)
(assert (= ((_ update head) nil b) (cons b nil)))
(check-sat)
