; A bit-blasting check cut short by the resource limit ends in unknown,
; never in sat: the factors of a prime cannot be found.
; COMMAND-LINE: --rlimit-per=2000
; EXPECT: unknown
; EXPECT: (:reason-unknown resourceout)
(set-logic QF_BV)
(declare-const x (_ BitVec 32))
(declare-const y (_ BitVec 32))
(assert (= (bvmul ((_ zero_extend 32) x) ((_ zero_extend 32) y)) #x00000000fffffffb))
(assert (bvugt x #x00000001))
(assert (bvugt y #x00000001))
(check-sat)
(get-info :reason-unknown)
