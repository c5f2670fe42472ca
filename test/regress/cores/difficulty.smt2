; The difficulty of each input assertion: the lemmas that the assertions
; made relevant, credited to the assertions (not to their preprocessed
; forms).
; EXPECT: unsat
; EXPECT: (
; EXPECT: ((= x y) 2)
; EXPECT: ((or (= (f x) z) (= (f y) x)) 1)
; EXPECT: ((distinct (f y) z) 1)
; EXPECT: )
; EXPECT: sat
; EXPECT: (error "Cannot get difficulty when difficulty option is off.")
(set-logic QF_UF)
(set-option :produce-difficulty true)
(declare-sort U 0)
(declare-fun f (U) U)
(declare-const x U)
(declare-const y U)
(declare-const z U)
(assert (= x y))
(assert (or (= (f x) z) (= (f y) x)))
(assert (distinct (f y) z))
(assert (distinct (f x) x))
(check-sat)
(get-difficulty)
(reset)
(set-logic QF_UF)
(check-sat)
(get-difficulty)
