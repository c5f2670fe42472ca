; Weak equivalence instead of read-over-write candidates: the same answers.
; COMMAND-LINE: --arrays-weak-equiv --incremental
; EXPECT: unsat
; EXPECT: sat
; EXPECT: unsat
(set-logic QF_AX)
(declare-sort I 0)
(declare-sort E 0)
(declare-const a (Array I E))
(declare-const b (Array I E))
(declare-const c (Array I E))
(declare-const i I)
(declare-const j I)
(declare-const k I)
(declare-const e E)
(assert (= b (store (store a i e) j e)))
(push 1)
(assert (distinct k i j))
(assert (not (= (select b k) (select a k))))
(check-sat)
(pop 1)
(push 1)
(assert (not (= (select b k) (select a k))))
(check-sat)
(pop 1)
(assert (= c b))
(assert (distinct k i j))
(assert (not (= (select c k) (select a k))))
(check-sat)
